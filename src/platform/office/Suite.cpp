#include "platform/office/Filling.h"
#include "platform/office/Uno.h"

#include <QCoreApplication>

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <com/sun/star/loader/XImplementationLoader.hpp>
#include <com/sun/star/registry/XRegistryKey.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gv::office {

namespace {

// soffice.bin asks for one restart after it has set up a fresh profile.
constexpr int restartRequested = 81;

// The suite turns file URLs into paths in the encoding of its own locale: under "C" every
// Cyrillic folder name fails to load or store. Qt switches this process to UTF-8 by itself,
// the child inherits only the environment, so it gets a UTF-8 character type explicitly.
std::vector<QByteArray> suiteEnvironment()
{
    QByteArray effective = qgetenv("LC_ALL");
    if (effective.isEmpty())
        effective = qgetenv("LC_CTYPE");
    if (effective.isEmpty())
        effective = qgetenv("LANG");
    const QByteArray lower = effective.toLower();
    const bool utf8 = lower.contains("utf-8") || lower.contains("utf8");
    std::vector<QByteArray> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const QByteArray line(*entry);
        if (!utf8 && (line.startsWith("LC_ALL=") || line.startsWith("LC_CTYPE=")))
            continue;
        result.push_back(line);
    }
    if (!utf8)
        result.push_back("LC_CTYPE=C.UTF-8");
    return result;
}

// Made once for the process and never released.
const Reference<css::uno::XComponentContext>& localContext()
{
    static const auto* context = new Reference<css::uno::XComponentContext>([] {
        const QString program = QStringLiteral(GV_LO_PROGRAM);
        rtl::Bootstrap::set(OUString("URE_BOOTSTRAP"), toUno(QStringLiteral("vnd.sun.star.pathname:") +
                                                             program + QStringLiteral("/fundamentalrc")));
        rtl::Bootstrap::set(OUString("URE_MORE_TYPES"),
                            toUno(fileUrl(program + QStringLiteral("/types/offapi.rdb"))));
        return cppu::defaultBootstrap_InitialComponentContext();
    }());
    return *context;
}

// The suite's own settings: no document locking. A suite that dies would leave lock files beside the
// user's documents, and a file the user has open in another office program must still load.
void writeProfile(const QString& folder)
{
    QDir().mkpath(folder + QStringLiteral("/user"));
    QFile file(folder + QStringLiteral("/user/registrymodifications.xcu"));
    if (!file.open(QIODevice::WriteOnly))
        throw Error(Error::Kind::NotStarted,
                    QStringLiteral("Не удалось записать настройки офисного пакета в папку %1.").arg(folder));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="UseLocking" oor:op="fuse"><value>false</value></prop></item>
</oor:items>
)");
}

QString randomName()
{
    QString name = QStringLiteral("gravelin_");
    for (int i = 0; i < 4; ++i)
        name += QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, u'0');
    return name;
}

} // namespace

Suite::Suite(SuiteOptions options) : d_(std::make_shared<Impl>(std::move(options))) {}

Suite::~Suite()
{
    d_->stop();
}

void Suite::start()
{
    d_->desktop();
}

void Suite::stop()
{
    d_->stop();
}

bool Suite::isRunning() const
{
    return d_->alive();
}

qint64 Suite::processId() const
{
    return d_->alive() ? d_->pid() : 0;
}

bool Suite::fillsInSuite()
{
    d_->desktop();
    return d_->call(QStringLiteral("Загрузка компонента"), [&] { return d_->inSuiteFilling().is(); });
}

Suite::Impl::Impl(SuiteOptions options) : options_(std::move(options))
{
    if (options_.program.isEmpty())
        options_.program = QStringLiteral(GV_LO_PROGRAM "/soffice.bin");
    // Writing to the pipe of a suite that has just died must fail the call, not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    watchdog_ = std::thread([this] { watch(); });
}

Suite::Impl::~Impl()
{
    stop();
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
    }
    wake_.notify_all();
    watchdog_.join();
}

Reference<css::frame::XDesktop2> Suite::Impl::desktop()
{
    if (desktop_.is() && alive())
        return desktop_;
    drop(); // it died between calls: start afresh without troubling the caller
    launch();
    return desktop_;
}

bool Suite::Impl::alive()
{
    std::lock_guard lock(mutex_);
    if (pid_ == 0)
        return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return true;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = 0;
    return false;
}

void Suite::Impl::launch()
{
    if (!QFileInfo(options_.program).isExecutable())
        throw Error(Error::Kind::NotInstalled,
                    QStringLiteral("Офисный пакет LibreOffice не найден: %1").arg(options_.program));
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/gravelin-office-XXXXXX"));
    if (!profile.isValid())
        throw Error(Error::Kind::NotStarted,
                    QStringLiteral("Не удалось создать временную папку для офисного пакета."));
    profile.setAutoRemove(false);
    profile_ = profile.path();
    writeProfile(profile_);
    pipeName_ = randomName();
    // Starting has its own time limit (connect() keeps it); the call's limit counts from the start.
    extendDeadline(options_.startTimeout + std::chrono::seconds(10));
    spawn();
    connect();
    extendDeadline(options_.callTimeout);
}

void Suite::Impl::extendDeadline(std::chrono::milliseconds limit)
{
    std::lock_guard lock(mutex_);
    if (depth_ > 0)
        deadline_ = std::chrono::steady_clock::now() + limit;
}

void Suite::Impl::spawn()
{
    const QByteArray program = QFile::encodeName(options_.program);
    QList<QByteArray> arguments{
        program,
        "--headless",
        "--invisible",
        "--nologo",
        "--norestore",
        "--nodefault",
        "--nolockcheck",
        "--nofirststartwizard",
        "-env:UserInstallation=" + fileUrl(profile_).toUtf8(),
        "--accept=pipe,name=" + pipeName_.toUtf8() + ";urp;StarOffice.ComponentContext",
    };
    if (options_.visible)
        arguments.removeAll("--headless");
    std::vector<char*> argv;
    for (const QByteArray& argument : arguments)
        argv.push_back(const_cast<char*>(argument.constData()));
    argv.push_back(nullptr);
    const std::vector<QByteArray> environment = suiteEnvironment();
    std::vector<char*> envp;
    envp.reserve(environment.size() + 1);
    for (const QByteArray& entry : environment)
        envp.push_back(const_cast<char*>(entry.constData()));
    envp.push_back(nullptr);

    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0)
        throw Error(Error::Kind::NotStarted,
                    QStringLiteral("Не удалось запустить офисный пакет LibreOffice."));
    if (child == 0) {
        // Only async-signal-safe calls here. The kernel kills the suite when this program dies.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        ::setpgid(0, 0);
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    std::lock_guard lock(mutex_);
    pid_ = child;
}

void Suite::Impl::connect()
{
    const auto resolver = css::bridge::UnoUrlResolver::create(localContext());
    const OUString url =
        toUno(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName_));
    // NOLINTNEXTLINE(clang-analyzer-deadcode.DeadStores): read at the end of every try
    const auto deadline = std::chrono::steady_clock::now() + options_.startTimeout;
    int restarts = 0;
    int crashes = 0;
    for (;;) {
        if (!alive()) {
            // A first start on a busy machine now and then dies of a signal; a second one starts.
            const bool crashed = exitStatus_ == -1 && crashes++ < 1;
            if ((exitStatus_ == restartRequested && restarts++ < 3) || crashed) {
                spawn();
                continue;
            }
            drop();
            throw Error(Error::Kind::NotStarted,
                        QStringLiteral("Офисный пакет LibreOffice завершился при запуске (код %1).")
                            .arg(exitStatus_));
        }
        try {
            Reference<css::uno::XComponentContext> context(resolver->resolve(url), UNO_QUERY_THROW);
            desktop_ = css::frame::Desktop::create(context);
            context_ = context;
            ++generation_;
            return;
        } catch (const css::connection::NoConnectException&) {
        } catch (const css::uno::Exception& e) {
            drop();
            throw Error(Error::Kind::NotStarted,
                        QStringLiteral("Офисный пакет LibreOffice не отвечает при запуске: %1")
                            .arg(fromUno(e.Message)));
        }
        if (std::chrono::steady_clock::now() > deadline) {
            drop();
            throw Error(Error::Kind::NotStarted,
                        QStringLiteral("Офисный пакет LibreOffice не ответил за отведённое время."));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

namespace {

// Beside the installed program, else where the build put it.
QString inSuiteComponentPath()
{
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../" GV_SUITE_INSTALLED);
    return QFileInfo::exists(installed) ? installed : QStringLiteral(GV_SUITE_COMPONENT);
}

} // namespace

Reference<css::task::XJob> Suite::Impl::inSuiteFilling()
{
    if (!options_.fillInSuite || !context_.is())
        return {};
    if (inSuiteFillingGeneration_ == generation_)
        return inSuiteFilling_;
    inSuiteFillingGeneration_ = generation_;
    inSuiteFilling_.clear();
    const QString path = options_.fillComponent.isEmpty() ? inSuiteComponentPath() : options_.fillComponent;
    if (!QFileInfo::exists(path))
        return {};
    try {
        const Reference<css::loader::XImplementationLoader> loader(
            context_->getServiceManager()->createInstanceWithContext(
                OUString("com.sun.star.loader.SharedLibrary"), context_),
            UNO_QUERY_THROW);
        const Reference<css::lang::XSingleComponentFactory> factory(
            loader->activate(OUString(filling::inSuiteName), OUString(), toUno(fileUrl(path)),
                             Reference<css::registry::XRegistryKey>()),
            UNO_QUERY_THROW);
        inSuiteFilling_.set(factory->createInstanceWithContext(context_), UNO_QUERY_THROW);
    } catch (const css::uno::Exception&) {
        inSuiteFilling_.clear(); // filled over the bridge instead, only slower
    }
    return inSuiteFilling_;
}

void Suite::Impl::stop()
{
    inSuiteFilling_.clear();
    if (desktop_.is() && alive()) {
        // A polite end first, briefly: the program is closing and must not wait on a hung suite.
        bool ending = false;
        try {
            Armed armed(*this);
            extendDeadline(std::chrono::seconds(5));
            ending = desktop_->terminate();
        } catch (const css::uno::Exception&) {
        }
        desktop_.clear();
        context_.clear();
        for (int i = 0; ending && i < 100 && alive(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    drop();
}

void Suite::Impl::drop()
{
    inSuiteFilling_.clear();
    desktop_.clear();
    context_.clear();
    killProcess();
    if (!profile_.isEmpty())
        QDir(profile_).removeRecursively();
    profile_.clear();
}

void Suite::Impl::killProcess()
{
    std::lock_guard lock(mutex_);
    if (pid_ == 0)
        return;
    ::kill(-pid_, SIGKILL);
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = 0;
}

void Suite::Impl::failed(const QString& what, const QString& detail)
{
    bool hung = false;
    {
        std::lock_guard lock(mutex_);
        hung = fired_;
    }
    if (hung || !alive()) {
        drop();
        throw Error(Error::Kind::Lost,
                    hung ? QStringLiteral("%1: офисный пакет LibreOffice перестал отвечать и был остановлен. "
                                          "Повторите операцию.")
                               .arg(what)
                         : QStringLiteral("%1: офисный пакет LibreOffice неожиданно завершил работу. "
                                          "Повторите операцию.")
                               .arg(what));
    }
    throw Error(
        Error::Kind::Call,
        QStringLiteral("%1: офисный пакет LibreOffice не выполнил операцию. %2").arg(what, detail).trimmed());
}

Suite::Impl::Armed::Armed(Impl& impl) : impl_(impl)
{
    std::lock_guard lock(impl_.mutex_);
    if (impl_.depth_++ == 0) {
        impl_.fired_ = false;
        impl_.deadline_ = std::chrono::steady_clock::now() + impl_.options_.callTimeout;
        impl_.wake_.notify_all();
    }
}

Suite::Impl::Armed::~Armed()
{
    std::lock_guard lock(impl_.mutex_);
    if (--impl_.depth_ == 0)
        impl_.deadline_.reset();
}

void Suite::Impl::watch()
{
    std::unique_lock lock(mutex_);
    while (!quit_) {
        if (!deadline_) {
            wake_.wait(lock);
            continue;
        }
        if (wake_.wait_until(lock, *deadline_) == std::cv_status::timeout && deadline_ &&
            std::chrono::steady_clock::now() >= *deadline_) {
            // A hung suite never answers: ending it makes the waiting call fail.
            fired_ = true;
            deadline_.reset();
            if (pid_ != 0) {
                ::kill(-pid_, SIGKILL);
                ::kill(pid_, SIGKILL);
            }
        }
    }
}

} // namespace gv::office
