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
    double k_ = 1.0;
    double a1_ = 0.0;
    double a2_ = 0.0;
    double a3_ = 0.0;
    double ic1_ = 0.0;
    double ic2_ = 0.0;
};

}  // namespace assetgen::synth
