#pragma once

// What an import changed in the timing of the steps it made, when the file's
// times are no whole number of 100 ms ticks: the step slowed the most and
// the step sped up the most, each with its time before and after. Nothing is
// recorded for a time taken exactly.

#include <optional>
#include <string>

struct CTimingChange {
    double m_dFromMs = 0; // as the file has it
    int m_nToMs = 0;      // as the chart shows it
};

class CTimingRounding {
public:
    // One step: its time in the file and the wait it got. A time of 0 or
    // less says nothing about speed and is not recorded.
    void Add(double dFromMs, int nWait);

    bool IsRounded() const { return m_slowed.has_value() || m_spedUp.has_value(); }
    const std::optional<CTimingChange>& GetSlowed() const { return m_slowed; }
    const std::optional<CTimingChange>& GetSpedUp() const { return m_spedUp; }

    // For the command-line tool: "timing rounded to 100 ms ticks (slowed
    // most: 33 ms -> 100 ms; sped up most: 150 ms -> 100 ms)".
    std::string Describe() const;

private:
    std::optional<CTimingChange> m_slowed;
    std::optional<CTimingChange> m_spedUp;
};

// A time in whole milliseconds for a message: 33.3 ms is "33".
int RoundedMilliseconds(double dMs);
