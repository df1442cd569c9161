/*
 * Measures how much of the machine's memory is in use and warns the writer when it is nearly full.
 * The load comes from the function given at construction; systemMemoryLoad and memoryLoadFrom can
 * supply it from /proc/meminfo. Each tick compares the load with the threshold and calls warn,
 * which speaks and shows the warning and then asks whether to warn again. declined_ lasts for the
 * rest of the run, and warning_ guards against a second warning while the boxes are up. Each tick
 * also clears the shared cancel flag when no check runs.
 */
#include "app/memory_watch.h"

#include "app/app_state.h"
#include "platform/dialogs.h"
#include "platform/read_whole_file.h"
#include "platform/spoken_prompts.h"

#include <QRegularExpression>

#include <cmath>

using qm::platform::DialogAnswer;
using qm::platform::DialogButtons;
using qm::platform::MessageRequest;
using qm::platform::SpokenPrompts;

namespace qm::app {

MemoryWatch::MemoryWatch(AppState& state, SpokenPrompts& prompts, std::function<int()> memoryLoad)
    : state_(state), prompts_(prompts), memoryLoad_(std::move(memoryLoad))
{
}

// The load is the used share of MemTotal, rounded. For example, MemTotal 8000000 and MemAvailable
// 2000000 give lround(6000000 * 100 / 8000000) = 75. The result is -1 when either line is missing,
// the total is zero or less, or more is available than the total.
int MemoryWatch::memoryLoadFrom(const QString& meminfo)
{
    const auto kib = [&meminfo](const char* name) -> double {
        // With MultilineOption, ^ matches at each line start, so the name must begin its line;
        // only the first match is used.
        const QRegularExpression re(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(name)),
                                    QRegularExpression::MultilineOption);
        const auto m = re.match(meminfo);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    const double total = kib("MemTotal");
    const double available = kib("MemAvailable");
    if (total <= 0 || available < 0 || available > total)
        return -1;
    return static_cast<int>(std::lround((total - available) * 100.0 / total));
}

int MemoryWatch::systemMemoryLoad()
{
    QByteArray bytes;
    if (!qm::platform::readWholeFile(QStringLiteral("/proc/meminfo"), bytes))
        return -1;
    // Latin-1 decodes any byte, which is enough for the ASCII field names and digits.
    return memoryLoadFrom(QString::fromLatin1(bytes));
}

void MemoryWatch::warn(int load)
{
    // The load as the platform writes a number: with a leading space.
    const QString first = QStringLiteral("You are using ") + u' ' + QString::number(load) +
                          QStringLiteral("% of available RAM (memory).");
    const QStringList rest = {QStringLiteral("Low memory will slow the program"),
                              QStringLiteral("and may cause it to malfunction."),
                              QStringLiteral("Please save your work"),
                              QStringLiteral("Try closing other programs."),
                              QStringLiteral("Allow only one or two red-crossed words."),
                              QStringLiteral("This may allow you to continue.")};
    // The spoken text comes first: sentences joined by spaces, ending in " OK.". The shown text
    // puts each sentence on its own line.
    prompts_.tell(first + u' ' + rest.join(u' ') + QStringLiteral(" OK."),
                  first + u'\n' + rest.join(u'\n'));
    MessageRequest q;
    q.title = QStringLiteral("Low memory");
    q.text = QStringLiteral("Do you wish to be warned again during this session?");
    q.buttons = DialogButtons::YesNo;
    // Only an explicit No stops later warnings; any other answer leaves them on.
    if (prompts_.ask(QStringLiteral("Do you wish to be warned again during this session? Yes. Or no."), q) ==
        DialogAnswer::No)
        declined_ = true;
}

void MemoryWatch::tick()
{
    const int load = memoryLoad_ ? memoryLoad_() : -1;
    // The load must exceed 97, so 97 itself does not warn, and an unknown load (-1) never does.
    if (load > 97 && !declined_ && !warning_) {
        warning_ = true;
        warn(load);
        warning_ = false;
    }
    // This runs on every tick, whatever the memory check found.
    if (!state_.Busy && !state_.Check)
        state_.CancelCheck = false;
}

} // namespace qm::app
