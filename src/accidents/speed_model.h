#pragma once

namespace tolve {

// The 85th-percentile speed (km/h) of free-flowing traffic on a path
// element of radius R (m) in the speed environment SE (km/h).
//
// SE is rounded to the nearest multiple of 10 (halves upwards) to choose a
// row of the speed table; below 40 the row of 40 and above 130 the row of
// 130 is used. The row speed, not SE, scales the large-radius branch, and a
// straight (R = StraightRadius) lies a hair below the row speed. R = 0
// gives 0; a negative R raises RunTimeError (ErrInvalidCall).
double Calc85thPercentileSpeed(double SE, double R);

// The running 85th-percentile speed along a sequence of path elements.
// S starts at the (unrounded) speed environment; each step meets an
// element's model speed V: a lower V becomes the new S and the difference
// is the drop dS, a V that is not lower leaves S as it was with dS 0.
// S + dS after a step is the speed with which traffic entered the element.
class SpeedChain {
public:
    explicit SpeedChain(double SE) : se_(SE), s_(SE) {}

    // One element of radius R, always modelled with the chain's own SE.
    void Step(double R);

    double SE() const { return se_; }
    double S() const { return s_; }
    double dS() const { return dS_; }

private:
    double se_;
    double s_;
    double dS_ = 0;
};

} // namespace tolve
