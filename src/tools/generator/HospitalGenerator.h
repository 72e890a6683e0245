#pragma once
// Makes a hospital's patients, admissions and bills: a few hundred for the demo database, or
// any number for measuring the system at scale. The same seed always gives the same hospital.
#include "db/embedded/EmbeddedConnection.h"
#include <QDate>
#include <cstdint>
#include <functional>

namespace generator {

struct Options {
    int patients = 300;
    std::uint64_t seed = 20261213;
    QDate today = QDate(2026, 12, 13);
    int years = 3;         // admissions spread over this many years back from today
    int recentDays = 120;  // bills of admissions this recent are itemised (20-60 lines)
    bool classify = true;  // give some patients a classification in the patient master
    int recentPercent = 0; // share of visits made in the last recentDays (else spread evenly)
    // Recent visits may fall on today too: out-patients seen today, and emergency patients
    // still in the emergency room (not yet discharged), as the finder's lists show them.
    bool visitsToday = false;
};

struct Counts {
    long long patients = 0, inpatients = 0, outpatients = 0, er = 0, billLines = 0;
};

// Writes straight into the store in one transaction. progress(patientsDone).
Counts generate(db::embedded::EmbeddedConnection &conn, const Options &options, const std::function<void(long long)> &progress = {});

} // namespace generator
