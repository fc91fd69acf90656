// The termination signals reach the event loop as reports instead of ending the process.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <csignal>
#include <gtest/gtest.h>
#include <vector>

#include "platform/qt/shell/TerminationSignals.h"

using platform::TerminationSignals;

namespace
{

// Runs the event loop until the count of reports is reached (or a generous deadline passes).
void ProcessUntil(const std::vector<int>& arrived, std::size_t count)
{
    QDeadlineTimer deadline(10000);
    while (arrived.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

struct Disposition {
    explicit Disposition(int signal) : signal(signal) { sigaction(signal, nullptr, &saved); }
    ~Disposition() { sigaction(signal, &saved, nullptr); }
    void (*handler() const)(int)
    {
        struct sigaction now {};
        sigaction(signal, nullptr, &now);
        return now.sa_handler;
    }
    int signal;
    struct sigaction saved {};
};

TEST(TerminationSignalsTest, EachSignalIsReportedOnTheEventLoopAndNoneEndsTheProcess)
{
    const Disposition term(SIGTERM), hup(SIGHUP), interrupt(SIGINT);
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::vector<int> arrived;
    {
        TerminationSignals watcher;
        QObject::connect(&watcher, &TerminationSignals::arrived, [&](int signal) { arrived.push_back(signal); });
        for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGTERM})
            ASSERT_EQ(std::raise(signal), 0);
        EXPECT_TRUE(arrived.empty()) << "reported inside the handler, not from the event loop";
        ProcessUntil(arrived, 4);
        EXPECT_EQ(arrived, (std::vector<int>{SIGTERM, SIGHUP, SIGINT, SIGTERM}));
    }
    // The former dispositions are back.
    EXPECT_EQ(term.handler(), term.saved.sa_handler);
    EXPECT_EQ(hup.handler(), SIG_DFL);
    EXPECT_EQ(interrupt.handler(), SIG_DFL);
}

TEST(TerminationSignalsTest, HangUpAndInterruptIgnoredAtStartStayIgnored)
{
    const Disposition term(SIGTERM), hup(SIGHUP), interrupt(SIGINT);
    std::signal(SIGHUP, SIG_IGN); // nohup
    std::signal(SIGINT, SIG_IGN); // a background job
    std::signal(SIGTERM, SIG_IGN);
    std::vector<int> arrived;
    TerminationSignals watcher;
    QObject::connect(&watcher, &TerminationSignals::arrived, [&](int signal) { arrived.push_back(signal); });
    EXPECT_FALSE(watcher.watches(SIGHUP));
    EXPECT_FALSE(watcher.watches(SIGINT));
    EXPECT_TRUE(watcher.watches(SIGTERM)) << "a logout is never ignored";
    std::raise(SIGHUP);
    std::raise(SIGINT);
    std::raise(SIGTERM);
    ProcessUntil(arrived, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(arrived, std::vector<int>{SIGTERM});
    EXPECT_EQ(hup.handler(), SIG_IGN);
}

} // namespace
