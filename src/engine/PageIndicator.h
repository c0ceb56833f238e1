#pragma once

#include <memory>
#include <vector>

#include "Container.h"
#include "Frame.h"
#include "Image.h"
#include "Signal.h"

namespace pf {

/// A row of page symbols, `gap` points apart, the current one shown with its own picture.
/// Touching it left of the current symbol goes a page back, right of it a page on.
class PageIndicator : public Container {
  public:
    PageIndicator(const Frame* normal, const Frame* selected, float gap);

    void setPageCount(int n);
    [[nodiscard]] int pageCount() const { return _count; }
    /// 0-based; clamped. Does not notify.
    void setSelectedIndex(int i);
    [[nodiscard]] int selectedIndex() const { return _selected; }

    /// The player chose another page.
    Signal<int> changed;

    DisplayObject* hitTest(Point local) override;

  private:
    void layout();

    const Frame* _normal;
    const Frame* _selectedFrame;
    float _gap;
    int _count = 0;
    int _selected = 0;
    std::vector<std::shared_ptr<Image>> _dots;
};

}  // namespace pf
