#pragma once

#include <string>

#include "engine/Container.h"

namespace pf::test {

/// The first shown object called `name` below `c`, depth first, or null.
inline DisplayObject* findShown(Container& c, const std::string& name) {
    for (std::size_t i = 0; i < c.numChildren(); ++i) {
        DisplayObject* child = c.childAt(i).get();
        if (child->name == name && child->visible) {
            return child;
        }
        if (auto* sub = dynamic_cast<Container*>(child)) {
            if (DisplayObject* hit = findShown(*sub, name)) {
                return hit;
            }
        }
    }
    return nullptr;
}

}  // namespace pf::test
