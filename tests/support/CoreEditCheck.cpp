/*
 * Runs one edit on a repository and describes the first broken rule as text. The three public
 * checks pass their way of saving and rereading as functions to one common frame, which saves,
 * edits, compares the answer, saves again and, after a change, rereads. An empty string means a
 * failed save in the byte functions but success in the checks. The repository keeps the edit
 * afterwards.
 */
#include "CoreEditCheck.h"

#include "FitStatisticRepository.h"
#include "ProtoModelRepository.h"
#include "UnicodeUnits.h"

#include <memory>
#include <sstream>

using namespace OrvaneNamespace;

std::string savedBytes(const CLProtoModelRepository& repo)
{
    std::ostringstream out;
    // The stream is tested as well, so a write that failed counts as a failure even if save
    // returned true.
    return repo.save(out) && out ? out.str() : std::string();
}

std::string savedBytes(CLProtoUnitPUGroupRepositoryUnicoded& repo)
{
    std::ostringstream out;
    return repo.saveTo(out) ? out.str() : std::string();
}

std::string savedBytes(const CLFitStatisticRepository& repo)
{
    std::ostringstream out;
    return repo.save(out) && out ? out.str() : std::string();
}

namespace {

// These two answers lead to the reread; after any other one the bytes must be the same as before.
bool changes(int code) { return code == ewOk || code == ewOkButThereWereAdditionalChanges; }

QString firstDifference(const std::string& a, const std::string& b)
{
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    // The excerpt starts up to 40 bytes before the difference: for i = 100 it shows bytes 60 to
    // 139, for i = 10 it starts at 0. Since i never exceeds either length, substr cannot throw.
    const std::size_t from = i > 40 ? i - 40 : 0;
    // Both excerpts go into one arg call, so a "%3" inside the first is not taken for a
    // placeholder.
    return QStringLiteral("at byte %1: \"%2\" against \"%3\"")
        .arg(i)
        .arg(QString::fromStdString(a.substr(from, 80)), QString::fromStdString(b.substr(from, 80)));
}

// The common frame; `reread` reads saved bytes into a new repository and answers its own save
// (or sets the read error).
QString check(const std::function<std::string()>& save, const std::function<int()>& edit, int expected,
              const std::function<std::string(const std::string&, std::string& readError, bool& equal)>& reread)
{
    const std::string before = save();
    if (before.empty())
        return QStringLiteral("the repository did not save before the edit");
    const int code = edit();
    // A wrong answer ends the check before the second save.
    if (code != expected)
        return QStringLiteral("the edit answered %1, expected %2").arg(code).arg(expected);
    const std::string after = save();
    if (after.empty())
        return QStringLiteral("the repository did not save after the edit");
    if (!changes(code)) {
        if (after != before)
            return QStringLiteral("answer %1 changed the saved file ").arg(code) + firstDifference(before, after);
        return QString();
    }
    std::string readError;
    // Starts as true so that a reread function that makes no comparison passes this test.
    bool equal = true;
    const std::string again = reread(after, readError, equal);
    // Tested first, because after a read error the other two results say nothing.
    if (!readError.empty())
        return QStringLiteral("the saved file does not reopen: ") + QString::fromStdString(readError);
    if (!equal)
        return QStringLiteral("the reopened repository differs from the edited one");
    if (again != after)
        return QStringLiteral("the reopened repository saves other bytes ") + firstDifference(after, again);
    return QString();
}

} // namespace

QString checkModelRepositoryEdit(CLProtoModelRepository& repo, const std::function<int()>& edit, int expected)
{
    return check([&] { return savedBytes(repo); }, edit, expected,
                 [&](const std::string& bytes, std::string& readError, bool& equal) {
                     std::istringstream in(bytes);
                     CLProtoModelRepository copy(in, repo.repositoriesFolder(), repo.unitsRepository());
                     readError = copy.readError();
                     // The copy was read from a string and not from that file, so the path is
                     // taken over before the two are compared.
                     copy.RepositoryPathAndFileName = repo.RepositoryPathAndFileName;
                     equal = readError.empty() && copy == repo;
                     return readError.empty() ? savedBytes(copy) : std::string();
                 });
}

QString checkUnitRepositoryEdit(CLProtoUnitPUGroupRepositoryUnicoded& repo, const std::function<int()>& edit,
                                int expected)
{
    // The equal parameter has no name here and stays true; unit repositories are judged by their
    // bytes alone.
    return check([&] { return savedBytes(repo); }, edit, expected,
                 [&](const std::string& bytes, std::string& readError, bool&) {
                     std::istringstream in(bytes);
                     CLProtoUnitPUGroupRepositoryUnicoded copy(in);
                     readError = copy.readError();
                     return readError.empty() ? savedBytes(copy) : std::string();
                 });
}

QString checkStatisticRepositoryEdit(CLFitStatisticRepository& repo, const std::function<int()>& edit,
                                     int expected)
{
    // This comparison needs nothing copied over by hand, unlike that of the model repositories.
    return check([&] { return savedBytes(repo); }, edit, expected,
                 [&](const std::string& bytes, std::string& readError, bool& equal) {
                     std::istringstream in(bytes);
                     CLFitStatisticRepository copy(in, repo.repositoriesFolder());
                     readError = copy.readError();
                     equal = readError.empty() && copy == repo;
                     return readError.empty() ? savedBytes(copy) : std::string();
                 });
}
