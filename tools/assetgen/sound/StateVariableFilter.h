#pragma once

namespace assetgen::synth {

/// Trapezoidal state-variable filter: stable for any cutoff below Nyquist, cheap to sweep.
class StateVariableFilter {
  public:
    struct Output {
        double low;
        double band;
        double high;
    };

    /// `cutoffHz` is clamped below Nyquist; `q` 0.5 is soft, 5 rings.
    void set(double cutoffHz, double q, double sampleRate);
    Output process(double x);

  private:
    double _k = 1.0;
    double _a1 = 0.0;
    double _a2 = 0.0;
    double _a3 = 0.0;
    double _ic1 = 0.0;
    double _ic2 = 0.0;
};

}  // namespace assetgen::synth
