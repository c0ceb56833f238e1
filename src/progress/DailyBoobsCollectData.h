#pragma once

#include <nlohmann/json.hpp>

#include <ctime>

namespace pf {

/// Today's orb count of the player record: the calendar day it counts for (local time, no
/// year) and the orbs counted on it. Empty until the record's first load or first update.
struct DailyBoobsCollectData {
    bool empty = true;
    int month = 0;  ///< 0-11, January = 0 (as std::tm::tm_mon)
    int day = 0;    ///< day of the month, 1-31 (as std::tm::tm_mday)
    double todaysBoobsCollected = 0;

    /// A fresh count for `date` holding `orbs`.
    static DailyBoobsCollectData forDay(const std::tm& date, double orbs) {
        return {false, date.tm_mon, date.tm_mday, orbs};
    }
    /// True when the count is filled in and its day and month are those of `date`; the year
    /// is not kept, so the same day of an earlier year counts too.
    [[nodiscard]] bool countsFor(const std::tm& date) const {
        return !empty && month == date.tm_mon && day == date.tm_mday;
    }
    /// {"month", "day", "todaysBoobsCollected"}, or an empty object while empty.
    [[nodiscard]] nlohmann::json toJson() const {
        if (empty) {
            return nlohmann::json::object();
        }
        return {{"month", month}, {"day", day}, {"todaysBoobsCollected", todaysBoobsCollected}};
    }
};

}  // namespace pf
