/*
 * Lays out groups of orbs, cells and acid as positions in one reused FormationPlan. The two entry
 * points pick a builder by number; the builder empties the plan, makes its random draws, fixes the
 * start and adds the objects, and the entry point then stamps family and number on the result. The
 * order and number of the draws are part of that result: moving one changes what later draws give.
 * The order of the objects counts too, as the room before the next formation is measured from an
 * object placed last, or last of its kind.
 */
#include "Formations.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"

namespace pf {

namespace {

using Kind = FormationObject::Kind;

/// The larger of `_nextFormationX` and R + offset, cut to a whole number.
std::int32_t startAt(std::int32_t next, double R, double offset) {
    // With next 900, R 1000.7 and offset 50 the start is 1050; with next 1400 it is 1400.
    return static_cast<std::int32_t>(std::max(static_cast<double>(next), R + offset));
}

void put(FormationPlan& p, Kind kind, double x, double y) {
    FormationObject o;
    o.kind = kind;
    o.x = static_cast<float>(x);
    o.y = static_cast<float>(y);
    p.objects.push_back(o);
}

/// An orb that bobs 5 units up and back after `delay` seconds.
void bobbingOrb(FormationPlan& p, double x, double y, double delay) {
    put(p, Kind::Boob, x, y);
    // Valid only until the next put(), which may make the vector move its objects.
    FormationObject& o = p.objects.back();
    o.bobs = true;
    o.bobDelay = delay;
    o.bobX = o.x;
    o.bobY = o.y - 5.0f;
}

// Searches from the end. Rows are filled from left to right, so this is the right end of that
// kind's last row. With none placed it returns a value far below any position, so that std::max in
// the callers picks the other kind; at least one of the two must exist, as this value does not fit
// the integer it would be cast to.
float lastX(const FormationPlan& p, Kind kind) {
    for (auto it = p.objects.rbegin(); it != p.objects.rend(); ++it) {
        if (it->kind == kind) {
            return it->x;
        }
    }
    return -1e30f;
}

}  // namespace

// `random` and `into` are not owned and must outlive this object. Without `into`, `_plan` points
// at the member `_own`; a copied pointer would still refer to the first object's plan, hence the
// deleted copy operations.
Formations::Formations(Random& random, std::int32_t minY, std::int32_t maxY,
                       std::function<float(Random&)> acidY, FormationPlan* into)
    : _random(random),
      _minY(minY),
      _maxY(maxY),
      _acidY(std::move(acidY)),
      _plan(into != nullptr ? into : &_own) {}

// Clears in place, so the vector keeps its capacity. References handed out earlier now see the
// emptied plan.
FormationPlan& Formations::fresh() {
    FormationPlan& p = *_plan;
    p.family.clear();
    p.number = 0;
    p.start = 0;
    p.objects.clear();
    p.cellAnimation.clear();
    p.nextFormationX = 0;
    return p;
}

// 2.5 gives 3 and -2.5 gives -2, where std::round would give -3.
std::int32_t Formations::nearest(double v) {
    return static_cast<std::int32_t>(std::floor(v + 0.5));
}

// Each draw is made only if the one before failed. If they are uniform from 0 to 1, entry 1 has a
// share of 0.25, entry 2 of 0.75 * 0.45 = 0.3375, entry 3 of about 0.31 and entry 0 of about 0.10.
// One to three draws are used, which shifts the generator for whatever follows.
std::string Formations::cellAnimation() {
    if (_random.next() > 0.75) {
        return CELL_ANIMATIONS[1];
    }
    if (_random.next() > 0.55) {
        return CELL_ANIMATIONS[2];
    }
    if (_random.next() > 0.25) {
        return CELL_ANIMATIONS[3];
    }
    return CELL_ANIMATIONS[0];
}

// The builders return the same plan that `p` refers to, so the assignments in the switch copy it
// onto itself and change nothing. Numbers outside 1 to 5 build formation 6 and are recorded as 6.
const FormationPlan& Formations::boobFormation(int number, double R, std::int32_t next) {
    FormationPlan& p = fresh();
    switch (number) {
        case 1:
            p = boob1(R, next);
            break;
        case 2:
            p = boob2(R, next);
            break;
        case 3:
            p = boob3(R, next);
            break;
        case 4:
            p = boob4(R, next);
            break;
        case 5:
            p = boob5(R, next);
            break;
        default:
            p = boob6(R, next);
            number = 6;
            break;
    }
    // Set after the builder has run, because its fresh() clears them.
    p.family = "boob";
    p.number = number;
    // Counted from the orb placed last, which need not be the rightmost: boob4 ends on a fin two
    // pitches left of its tip, boob6 on column 3 of 0 to 4. Reordering a builder's loops therefore
    // changes the spacing.
    p.nextFormationX = static_cast<std::int32_t>(p.objects.back().x) + _random.rangeInt(200, 600);
    return p;
}

FormationPlan& Formations::boob1(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int columns = _random.rangeInt(4, 12);
    const int rows = _random.rangeInt(1, 3);
    const int gap = _random.rangeInt(5, 20);
    const int s = BOOB_SIZE + gap;
    // Leaves room for the lower rows: 3 rows with gap 5 have a pitch of 28, so the last row lies
    // 56 below `top`.
    const int top = _random.rangeInt(_minY, _maxY - (rows - 1) * s);
    p.start = startAt(next, R, 50);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            bobbingOrb(p, p.start + j * s, top + i * s, j * 0.3);
        }
    }
    return p;
}

FormationPlan& Formations::boob2(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int columns = _random.rangeInt(1, 3);
    const int rows = 10;
    const int s = BOOB_SIZE + 20;
    // Taller than the band: the upper bound lies above the lower one.
    const int top = _random.rangeInt(_minY, _maxY - (rows - 1) * s);
    p.start = startAt(next, R, 50);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            bobbingOrb(p, p.start + j * s, top + i * s, i * 0.3);
        }
    }
    return p;
}

// A square whose orbs bob together along each rising diagonal, where i + j is equal: with n = 5
// the top left one starts at once, the bottom right one after 2.4 seconds.
FormationPlan& Formations::boob3(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int n = _random.rangeInt(2, 5);
    const int gap = _random.rangeInt(5, 20);
    const int s = BOOB_SIZE + gap;
    const int top = _random.rangeInt(_minY, _maxY - (n - 1) * s);
    p.start = startAt(next, R, 50);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            bobbingOrb(p, p.start + j * s, top + i * s, (i + j) * 0.3);
        }
    }
    return p;
}

FormationPlan& Formations::boob4(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int columns = _random.rangeInt(7, 11);
    const int gap = _random.rangeInt(5, 15);
    const int s = BOOB_SIZE + gap;
    const double span = _maxY - _minY;
    const int top = nearest(_minY + span / 2.0 - (2.0 * BOOB_SIZE + gap) / 2.0);
    p.start = startAt(next, R, 50);
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < columns; ++j) {
            put(p, Kind::Boob, p.start + j * s, top + i * s);
        }
    }
    // The fins around the tip P, the right end of the lower row.
    const double px = p.objects.back().x;
    // Copied before the loop, since each put() changes what back() returns.
    const double py = p.objects.back().y;
    // Column and row steps from P. The upper row is at -1, so rows 1 and 2 lie below the pair and
    // -2 and -3 mirror them above it.
    const int fins[6][2] = {{-1, 1}, {-2, 1}, {-2, 2}, {-1, -2}, {-2, -2}, {-2, -3}};
    for (const auto& f : fins) {
        put(p, Kind::Boob, px + f[0] * s, py + f[1] * s);
    }
    return p;
}

FormationPlan& Formations::boob5(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int steps = _random.rangeInt(3, 5);
    const int rows = _random.rangeInt(1, 2);
    int columns = _random.rangeInt(3, 6);
    int gap = _random.rangeInt(5, 15);
    // The caps come after the draws, so the generator advances alike for any number of steps.
    if (steps == 5) {
        columns = std::min(columns, 4);
        gap = std::min(gap, 10);
    }
    const int s = BOOB_SIZE + gap;
    const int height = steps * rows * BOOB_SIZE + (steps * rows - 1) * gap;
    int base = _random.rangeInt(_minY, _maxY - height);
    int direction = 1;
    if (_random.rangeInt(0, 1) == 0) {
        direction = -1;  // climbing
        // Climbing stairs start from the lower end. With 3 steps of 1 row and gap 5 the height is
        // 79 and the pitch 28: falling stairs lie at 0, 28 and 56 below the drawn base, climbing
        // ones at 79, 51 and 23.
        base += height;
    }
    p.start = startAt(next, R, 50);
    for (int k = 0; k < steps; ++k) {
        for (int i = 0; i < rows; ++i) {
            for (int j = 0; j < columns; ++j) {
                bobbingOrb(p, p.start + (k * columns + j) * s,
                           base + direction * (k * rows + i) * s, k * 0.3);
            }
        }
    }
    return p;
}

FormationPlan& Formations::boob6(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int gap = _random.rangeInt(5, 15);
    const int s = BOOB_SIZE + gap;
    const int top = _random.rangeInt(_minY, _maxY - (5 * BOOB_SIZE + 4 * gap));
    p.start = startAt(next, R, 50);
    const double x0 = p.start;
    for (int j = 0; j < 5; ++j) {
        put(p, Kind::Boob, x0 + j * s, top + 2 * s);
    }
    for (int j = 0; j < 5; ++j) {
        put(p, Kind::Boob, x0 + 2 * s, top + j * s);
    }
    // The diagonals bob outwards at once: up-left, down-left, up-right, down-right.
    const int diagonals[4][2] = {{1, 1}, {1, 3}, {3, 1}, {3, 3}};
    // Matched to `diagonals` by index, so the two tables must change together.
    const float out[4][2] = {{-5.0f, -5.0f}, {-5.0f, 5.0f}, {5.0f, -5.0f}, {5.0f, 5.0f}};
    for (int d = 0; d < 4; ++d) {
        put(p, Kind::Boob, x0 + diagonals[d][0] * s, top + diagonals[d][1] * s);
        FormationObject& o = p.objects.back();
        o.bobs = true;
        o.bobDelay = 0.0;
        o.bobX = o.x + out[d][0];
        o.bobY = o.y + out[d][1];
    }
    return p;
}

// Unlike the orb formations, each cell builder sets nextFormationX itself, as they measure it from
// different objects. Numbers outside 1 to 4 build formation 5.
const FormationPlan& Formations::cancerFormation(int number, double R, std::int32_t next) {
    FormationPlan& p = fresh();
    switch (number) {
        case 1:
            p = cancer1(R, next);
            break;
        case 2:
            p = cancer2(R, next);
            break;
        case 3:
            p = cancer3(R, next);
            break;
        case 4:
            p = cancer4(R, next);
            break;
        default:
            p = cancer5(R, next);
            number = 5;
            break;
    }
    p.family = "cancer";
    p.number = number;
    return p;
}

FormationPlan& Formations::cancer1(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int cellColumns = _random.rangeInt(3, 7);
    const int cellRows = _random.rangeInt(0, 3);
    const int gap = _random.rangeInt(10, 30);
    const int orbColumns = _random.rangeInt(3, 7);
    int orbRows = _random.rangeInt(0, 3);
    // Keeps the plan from being empty, which lastX() below relies on.
    if (cellRows == 0 && orbRows == 0) {
        orbRows = 1;
    }
    const int c = CANCER_SIZE + gap;
    const double span = _maxY - _minY;
    // Without cell rows H is -gap. At position 6 `top` is then _maxY + gap, and a single orb row
    // above it comes to lie at _maxY - 20.
    const double H = cellRows * CANCER_SIZE + (cellRows - 1) * gap;
    const int position = _random.rangeInt(1, 6);
    int top = _minY;
    switch (position) {
        case 1:
            top = _minY;
            break;
        case 2:
            top = nearest(_minY + span / 4.0 - H / 2.0);
            break;
        case 3:
        case 4:
            top = nearest(_minY + span / 2.0 - H / 2.0);
            break;
        case 5:
            top = nearest(_minY + span / 2.0 + span / 4.0 - H / 2.0);
            break;
        default:
            top = nearest(_maxY - H);
            break;
    }
    p.start = startAt(next, R, 50);
    const double Wc = cellColumns * CANCER_SIZE + (cellColumns - 1) * gap;
    const double Wo = orbColumns * CANCER_SIZE + (orbColumns - 1) * gap;
    const int alignment = _random.rangeInt(1, 3);
    double orbStart = p.start;
    if (alignment == 2) {
        orbStart = p.start + nearest(Wc / 2.0 - Wo / 2.0);
    } else if (alignment == 3) {
        // Makes the right ends flush: with 3 cell and 7 orb columns and gap 10, Wc is 80 and Wo
        // 200, so the orbs start 120 further left and both last columns lie at start + 60.
        orbStart = p.start + Wc - Wo;
    }
    // Orbs wider than the cells would reach back towards the camera; their first column stays at
    // least 50 past R, even if that undoes the alignment.
    orbStart = std::max(orbStart, R + 50.0);
    // Positions 3 and 4 give the cells the same top and differ only here: up to 3 the orbs go
    // below the cells, from 4 on above them.
    const int orbTop = position <= 3 ? top + cellRows * c : top - orbRows * c;
    p.cellAnimation = cellAnimation();
    for (int i = 0; i < cellRows; ++i) {
        for (int j = 0; j < cellColumns; ++j) {
            put(p, Kind::Cancer, p.start + j * c, top + i * c);
        }
    }
    for (int i = 0; i < orbRows; ++i) {
        for (int j = 0; j < orbColumns; ++j) {
            bobbingOrb(p, orbStart + j * c, orbTop + i * c, j * 0.3);
        }
    }
    p.nextFormationX =
        static_cast<std::int32_t>(std::max(lastX(p, Kind::Boob), lastX(p, Kind::Cancer))) +
        _random.rangeInt(250, 600);
    return p;
}

FormationPlan& Formations::cancer2(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int cellColumns = _random.rangeInt(0, 3);
    int cellRows = _random.rangeInt(3, 6);
    // Chosen by the rows as drawn, before position 2 cuts them to 3.
    const int gap = cellRows == 6 ? _random.rangeInt(10, 20) : _random.rangeInt(10, 30);
    int orbColumns = _random.rangeInt(0, 3);
    const int orbRows = _random.rangeInt(3, 6);
    if (cellColumns == 0 && orbColumns == 0) {
        orbColumns = 1;
    }
    const int c = CANCER_SIZE + gap;
    const double span = _maxY - _minY;
    const int position = _random.rangeInt(1, 3);
    if (position == 2) {
        cellRows = std::min(cellRows, 3);
    }
    const double H = cellRows * CANCER_SIZE + (cellRows - 1) * gap;
    int top = _minY;
    if (position == 2) {
        top = nearest(_minY + span / 2.0 - H / 2.0);
    } else if (position == 3) {
        top = nearest(_maxY - H);
    }
    double orbStart = 0.0;
    if (_random.rangeInt(1, 2) == 1) {
        // The orbs come first, left of the cells.
        p.start = startAt(next, R, 50.0 + nearest(orbColumns * c / 2.0));
        // The orbs reach left of `start`. With R 1000, a small `next`, 2 orb columns and c 30,
        // start is 1000 + 50 + 30 = 1080 and the orbs begin at 1020.
        orbStart = p.start - nearest(orbColumns * c);
    } else {
        p.start = startAt(next, R, 50.0);
        orbStart = p.start + nearest(cellColumns * c);
    }
    p.cellAnimation = cellAnimation();
    for (int i = 0; i < cellRows && cellColumns > 0; ++i) {
        for (int j = 0; j < cellColumns; ++j) {
            put(p, Kind::Cancer, p.start + j * c, top + i * c);
        }
    }
    for (int i = 0; i < orbRows && orbColumns > 0; ++i) {
        for (int j = 0; j < orbColumns; ++j) {
            bobbingOrb(p, orbStart + j * c, top + i * c, i * 0.3);
        }
    }
    p.nextFormationX =
        static_cast<std::int32_t>(std::max(lastX(p, Kind::Boob), lastX(p, Kind::Cancer))) +
        _random.rangeInt(300, 600);
    return p;
}

FormationPlan& Formations::cancer3(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int columns = _random.rangeInt(2, 4);
    const int rows = _random.rangeInt(0, 5);
    const int gap = rows == 5 ? _random.rangeInt(10, 20) : _random.rangeInt(10, 30);
    const int c = CANCER_SIZE + gap;
    p.start = startAt(next, R, 100);
    p.cellAnimation = cellAnimation();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            put(p, Kind::Cancer, p.start + j * c, _minY + i * c);
        }
    }
    // `start` is the centre of the first column, so half a cell, 10, comes off half the width: 3
    // columns with gap 10 are 80 wide, which puts the acid at start + 30, on the middle column.
    const auto acidX = static_cast<std::int32_t>(
        p.start + (columns * CANCER_SIZE + (columns - 1) * gap) / 2.0 - 10.0);
    put(p, Kind::Acid, acidX, _acidY(_random));
    // Measured from the acid, not from the last cell; the widest block, 4 columns with gap 30,
    // ends 75 past the acid.
    p.nextFormationX = acidX + _random.rangeInt(300, 600);
    return p;
}

// Like cancer3 with orbs around the band's middle instead of cells. cellAnimation() is not called,
// so the name stays empty and its draws are not made.
FormationPlan& Formations::cancer4(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int columns = _random.rangeInt(2, 4);
    const int rows = _random.rangeInt(0, 5);
    const int gap = rows == 5 ? _random.rangeInt(10, 20) : _random.rangeInt(10, 30);
    const int s = BOOB_SIZE + gap;
    const double span = _maxY - _minY;
    const int top = nearest(_minY + span / 2.0 - (rows * BOOB_SIZE + (rows - 1) * gap) / 2.0);
    p.start = startAt(next, R, 100);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            bobbingOrb(p, p.start + j * s, top + i * s, i * 0.3);
        }
    }
    const auto acidX = static_cast<std::int32_t>(
        p.start + (columns * BOOB_SIZE + (columns - 1) * gap) / 2.0 - 10.0);
    put(p, Kind::Acid, acidX, _acidY(_random));
    p.nextFormationX = acidX + _random.rangeInt(300, 600);
    return p;
}

FormationPlan& Formations::cancer5(double R, std::int32_t next) {
    FormationPlan& p = fresh();
    const int n = _random.rangeInt(1, 3);
    const int gap = _random.rangeInt(10, 15);
    const int c = CANCER_SIZE + gap;
    // Takes off n pitches, not n - 1: with n = 3 and gap 10 the last row stays 30 or more above
    // _maxY.
    const int top = _random.rangeInt(_minY, _maxY - n * c);
    p.start = startAt(next, R, 100);
    p.cellAnimation = cellAnimation();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            put(p, Kind::Cancer, p.start + j * c, top + i * c);
        }
    }
    p.nextFormationX =
        static_cast<std::int32_t>(lastX(p, Kind::Cancer)) + _random.rangeInt(300, 600);
    return p;
}

}  // namespace pf
