#ifndef ORVANE_TEST_COREEDITCHECK_H
#define ORVANE_TEST_COREEDITCHECK_H

// The one check every core edit goes through: apply it, compare its answer, and make sure the
// repository still saves a file that reopens. After an answer that changes something (ewOk,
// ewOkButThereWereAdditionalChanges) the repository must save, the saved bytes must read back
// without a read error and the reread repository must save the same bytes again (and, for model
// type repositories, compare equal). After any other answer the saved bytes must equal those
// from before the edit: a refusal changes nothing.

#include "ErrorWarning.h"

#include <QString>
#include <QTest>

#include <functional>
#include <string>

class CLProtoModelRepository;
class CLProtoUnitPUGroupRepositoryUnicoded;
class CLFitStatisticRepository;

// The bytes `save` writes; "" when the save reported a failure.
std::string savedBytes(const CLProtoModelRepository& repo);
std::string savedBytes(CLProtoUnitPUGroupRepositoryUnicoded& repo);
std::string savedBytes(const CLFitStatisticRepository& repo);

// "" when the edit answered `expected` and the repository kept the rules above; else what broke.
QString checkModelRepositoryEdit(CLProtoModelRepository& repo, const std::function<int()>& edit, int expected);
QString checkUnitRepositoryEdit(CLProtoUnitPUGroupRepositoryUnicoded& repo, const std::function<int()>& edit,
                                int expected);
QString checkStatisticRepositoryEdit(CLFitStatisticRepository& repo, const std::function<int()>& edit,
                                     int expected);

// For edits that answer a bool: true stands for ewOk, false for ewNotOk.
inline std::function<int()> boolEdit(const std::function<bool()>& edit)
{
    return [edit] { return edit() ? int(OrvaneNamespace::ewOk) : int(OrvaneNamespace::ewNotOk); };
}

// QVERIFY on one of the checks above, printing what broke.
#define ORVANE_VERIFY_EDIT(check)                                                                                  \
    do {                                                                                                           \
        const QString orvaneEditProblem_ = (check);                                                               \
        QVERIFY2(orvaneEditProblem_.isEmpty(), qPrintable(orvaneEditProblem_));                                   \
    } while (false)

#endif
