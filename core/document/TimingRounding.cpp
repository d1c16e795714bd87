/*
 * Finds, among the steps given to Add, the strongest slowdown and the strongest speed-up, measured
 * as the ratio of new time to old, and words them for a message. Add is called once per step, and
 * Describe reads what has been gathered so far.
 */
#include "core/document/TimingRounding.h"

#include <cmath>

namespace {

constexpr int kMillisecondsPerWait = 100;

double Ratio(const CTimingChange& change)
{
    // Add turns away times of 0 or less first, so the divisor is positive here.
    return change.m_nToMs / change.m_dFromMs;
}

std::string ChangeText(const CTimingChange& change)
{
    return std::to_string(RoundedMilliseconds(change.m_dFromMs)) + " ms -> " +
           std::to_string(change.m_nToMs) + " ms";
}

} // namespace

int RoundedMilliseconds(double dMs)
{
    return static_cast<int>(std::lround(dMs));
}

void CTimingRounding::Add(double dFromMs, int nWait)
{
    // Written as a negation so that NaN is turned away too.
    if (!(dFromMs > 0))
        return;
    const CTimingChange change{dFromMs, nWait * kMillisecondsPerWait};
    if (change.m_nToMs > dFromMs) {
        // 33 ms to 100 ms (3.03) replaces 50 ms to 100 ms (2.0); an equal ratio leaves the earlier
        // step in place.
        if (!m_slowed || Ratio(change) > Ratio(*m_slowed))
            m_slowed = change;
    } else if (change.m_nToMs < dFromMs) {
        if (!m_spedUp || Ratio(change) < Ratio(*m_spedUp))
            m_spedUp = change;
    }
}

std::string CTimingRounding::Describe() const
{
    if (!IsRounded())
        return "timing taken exactly";
    std::string strText = "timing rounded to 100 ms ticks (";
    if (m_slowed)
        strText += "slowed most: " + ChangeText(*m_slowed);
    if (m_slowed && m_spedUp)
        strText += "; ";
    if (m_spedUp)
        strText += "sped up most: " + ChangeText(*m_spedUp);
    return strText + ")";
}
