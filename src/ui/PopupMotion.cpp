#include "PopupMotion.h"

namespace pf {

void PopupMotion::slide(Tweens& tweens, Container& panel, float toY, float toAlpha, double ms,
                        Ease ease, std::function<void()> done) {
    tweens.stopTarget(&panel);
    panel.setCached(true);  // one picture while it moves; its content may have changed
    Container* p = &panel;
    Tween t;
    t.target = p;
    t.durationMs = ms;
    t.ease = ease;
    t.properties.push_back(TweenProperty{[p] { return static_cast<double>(p->y); },
                                         [p](double v) { p->y = static_cast<float>(v); }, toY});
    t.properties.push_back(TweenProperty{[p] { return static_cast<double>(p->alpha); },
                                         [p](double v) { p->alpha = static_cast<float>(v); },
                                         toAlpha});
    t.onComplete = std::move(done);
    tweens.add(std::move(t));
}

void PopupMotion::fade(Tweens& tweens, DisplayObject& layer, float toAlpha, double ms,
                       std::function<void()> done) {
    tweens.stopTarget(&layer);
    DisplayObject* l = &layer;
    Tween t;
    t.target = l;
    t.durationMs = ms;
    t.ease = Ease::Linear;
    t.properties.push_back(TweenProperty{[l] { return static_cast<double>(l->alpha); },
                                         [l](double v) { l->alpha = static_cast<float>(v); },
                                         toAlpha});
    t.onComplete = std::move(done);
    tweens.add(std::move(t));
}

}  // namespace pf
