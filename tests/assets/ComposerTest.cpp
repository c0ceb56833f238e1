/*
 * Tests that Composer's constructor rejects invalid song forms and that the loop length follows
 * from tempo and bar counts, both starting from the style songStyle(0) returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "sound/Composer.h"
#include "sound/SongBook.h"

namespace {

using assetgen::music::Composer;
using assetgen::music::Section;
using assetgen::music::SongStyle;

// A malformed form is refused with a message before any note is written.
TEST(Composer, RefusesAFormItCannotPlay) {
    const struct {
        const char* what;
        std::function<void(SongStyle&)> spoil;
    } cases[] = {
        {"no sections", [](SongStyle& s) { s.form.clear(); }},
        {"an unknown kind", [](SongStyle& s) { s.form[0].kind = 'Z'; }},
        {"a phrase of 6 bars",
         [](SongStyle& s) {
             s.form[0] = Section{'A', 6};
         }},
        {"a breakdown of 17 bars",
         [](SongStyle& s) {
             s.form[0] = Section{'C', 17};
         }},
        {"an unknown voice", [](SongStyle& s) { s.form[0].voices = "bx"; }},
        {"a key change past an octave", [](SongStyle& s) { s.form[0].transpose = 13; }},
        {"a bridge without chords",
         [](SongStyle& s) {
             // Both steps are needed: the added section makes the form use the emptied chords,
             // whatever sections it had before.
             s.progressionE.clear();
             s.form.push_back(Section{'E', 8});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh style for each case keeps one fault from carrying over into the next.
        SongStyle style = assetgen::music::songStyle(0);
        c.spoil(style);
        EXPECT_THROW(Composer{style}, std::invalid_argument);
    }
    // The control: the unspoiled style is accepted, so each refusal above comes from its own
    // change.
    EXPECT_NO_THROW(Composer{assetgen::music::songStyle(0)});
}

// Each section lasts its own bars: the loop is their sum.
TEST(Composer, TheLoopLastsTheBarsOfItsSections) {
    SongStyle style = assetgen::music::songStyle(0);
    style.bpm = 120.0;  // two seconds a bar
    style.form = {Section{'I', 3, "kh"}, Section{'A', 8}, Section{'C', 5, "pas"}};
    // 3 + 8 + 5 = 16 bars of two seconds each.
    EXPECT_DOUBLE_EQ(Composer(style).loopSeconds(), 32.0);
}

}  // namespace
