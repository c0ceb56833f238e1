#pragma once

namespace pf {

enum class Ease { Linear, SineInOut, BackOut, BackIn };

/// Eased progress for linear progress t in [0, 1]; 0 maps to 0 and 1 to 1. The back
/// curves overshoot (back-out rises past 1 before settling, back-in dips below 0 first).
double applyEase(Ease ease, double t);

}  // namespace pf
