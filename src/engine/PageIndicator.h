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
    [[nodiscard]] int pageCount() const { return count_; }
    /// 0-based; clamped. Does not notify.
    void setSelectedIndex(int i);
    [[nodiscard]] int selectedIndex() const { return selected_; }

    /// The player chose another page.
    Signal<int> changed;

    DisplayObject* hitTest(Point local) override;

  private:
    void layout();

    const Frame* normal_;
    const Frame* selectedFrame_;
    float gap_;
    int count_ = 0;
    int selected_ = 0;
    std::vector<std::shared_ptr<Image>> dots_;
};

}  // namespace pf
