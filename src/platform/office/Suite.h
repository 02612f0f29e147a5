#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace gv::office {

struct SuiteOptions
{
    // soffice.bin; empty: the installed one.
    QString program;
    std::chrono::milliseconds startTimeout{60'000};
    // A single call that takes longer counts as a suite that stopped answering: it is ended.
    std::chrono::milliseconds callTimeout{120'000};
    // A suite whose documents the user may see (TextDocument::show); the default one is headless.
    bool visible = false;
    // Text templates are filled by the program's component inside the suite's process, where a
    // question costs no round trip; off, or when it will not load, they are filled over the bridge.
    bool fillInSuite = true;
    // The component's file; empty: beside the installed program, else where the build put it.
    QString fillComponent;
};

// One hidden LibreOffice for the whole run, with a profile of its own in a temporary folder and a
// randomly named pipe. It starts at the first need; when it dies or stops answering the call in
// progress fails with Error::Kind::Lost and the next need starts it again. It ends with this object,
// and also when the program dies (the kernel kills it with its parent). End it before main() returns:
// the bridge to the suite is gone once static objects are being destroyed.
class Suite
{
public:
    explicit Suite(SuiteOptions options = {});
    ~Suite();
    Suite(const Suite&) = delete;
    Suite& operator=(const Suite&) = delete;

    // Starts the suite now unless it runs; throws Error.
    void start();
    // Ends it; the next need starts it again.
    void stop();
    bool isRunning() const;
    // The process id of the running suite, 0 when none.
    qint64 processId() const;
    // Whether text templates are filled inside the suite, by the program's component; starts the
    // suite. Throws Error.
    bool fillsInSuite();

    class Impl;
    const std::shared_ptr<Impl>& impl() const { return d_; }

private:
    std::shared_ptr<Impl> d_; // documents hold it weakly, so that they outlive it safely
};

} // namespace gv::office
