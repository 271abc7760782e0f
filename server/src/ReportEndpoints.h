#pragma once
// The bug report endpoints under "report/". A report is answered
// "number;ignorebug-or-empty;developer's answer".

#include "Call.h"

#include <string>

namespace qserver {

class ReportStore;

class ReportEndpoints {
public:
    explicit ReportEndpoints(ReportStore& reports);

    Reply report(const Call& call);       // "reg.php?log=&save=&l=": stores the report
    Reply addComment(const Call& call);   // "addComments.php?id=&comments=": adds the player's comment

    // Names the errors of a report: the same messages and stack traces give the same name.
    static std::string signature(const std::string& reportJson);

private:
    ReportStore& reports_;
};

}  // namespace qserver
