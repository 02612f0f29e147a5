#pragma once

// UNO plumbing shared by the office layer's sources. Nothing outside platform/office includes it.

#include "platform/office/Error.h"
#include "platform/office/Suite.h"

#include <QString>
#include <QVariant>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/task/XJob.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/Reference.hxx>
#include <com/sun/star/uno/RuntimeException.hpp>
#include <com/sun/star/uno/Sequence.hxx>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <rtl/ustring.hxx>

#include <sys/types.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace gv::office {

namespace css = ::com::sun::star;
using css::uno::Any;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;
using ::rtl::OUString;

inline OUString toUno(const QString& text)
{
    return OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), text.size());
}

inline QString fromUno(const OUString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

css::beans::PropertyValue property(const char* name, const Any& value);
Sequence<css::beans::PropertyValue> properties(std::initializer_list<css::beans::PropertyValue> list);
Reference<css::beans::XPropertySet> propertiesOf(const Reference<css::uno::XInterface>& object);

// The file URL the suite expects, every character that needs it escaped.
QString fileUrl(const QString& path);

class Suite::Impl
{
public:
    explicit Impl(SuiteOptions options);
    ~Impl();

    // The running suite's desktop, starting the suite when it is not running.
    Reference<css::frame::XDesktop2> desktop();
    const Reference<css::uno::XComponentContext>& context() const { return context_; }
    quint64 generation() const { return generation_; }
    bool alive();
    pid_t pid() const { return pid_; }
    bool headless() const { return !options_.visible; }
    void stop();
    // The program's own component inside the suite that fills text templates (see Filling.h), loaded
    // at the first need of each suite started; empty when it is turned off or will not load, and then
    // the filling goes over the bridge.
    Reference<css::task::XJob> inSuiteFilling();

    // Runs one operation against the suite under the watchdog, turning whatever the suite throws
    // into Error. A suite that died or hung is dropped, so that the next need starts a new one.
    template <class F> auto call(const QString& what, F&& operation) -> decltype(operation())
    {
        Armed armed(*this);
        try {
            return operation();
        } catch (const Error&) {
            throw;
        } catch (const css::uno::Exception& e) {
            failed(what, fromUno(e.Message));
        }
    }

private:
    class Armed
    {
    public:
        explicit Armed(Impl& impl);
        ~Armed();

    private:
        Impl& impl_;
    };

    [[noreturn]] void failed(const QString& what, const QString& detail);
    void launch();
    void extendDeadline(std::chrono::milliseconds limit);
    void spawn();
    void connect();
    void drop();
    void killProcess();
    void watch();

    SuiteOptions options_;
    pid_t pid_ = 0;
    int exitStatus_ = 0;
    QString profile_;
    QString pipeName_;
    Reference<css::uno::XComponentContext> context_;
    Reference<css::frame::XDesktop2> desktop_;
    quint64 generation_ = 0;
    Reference<css::task::XJob> inSuiteFilling_;
    quint64 inSuiteFillingGeneration_ = 0;

    // The watchdog: a deadline for the outermost call in progress.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    int depth_ = 0;
    bool fired_ = false;
    bool quit_ = false;
    std::thread watchdog_;
};

// What Spreadsheet and TextDocument share: the loaded component and the suite it lives in.
class Document
{
public:
    enum class Family { Spreadsheet, Text };

    Document(const Suite& suite, Family family);
    ~Document();

    // Loads a file (asTemplate: a new untitled document made from it), or a new empty document
    // when path is empty. Classifies what the suite refuses. withoutView: a spreadsheet is loaded
    // with no frame, so no view lays out its rows (a third of a second with one cell in the last
    // row); the view data it was saved with, such as the sheet in front, stays in the model.
    // filter: the suite's import filter, where the file's own kind would open another kind of document.
    void load(const QString& path, bool asTemplate, bool withoutView = false, const QString& filter = {});
    void save(const QString& path) const;
    void exportPdf(const QString& path) const;
    void close() noexcept;

    template <class F> auto call(const QString& what, F&& operation) const -> decltype(operation())
    {
        return live().call(what, std::forward<F>(operation));
    }
    template <class T> Reference<T> as() const { return Reference<T>(component_, UNO_QUERY_THROW); }
    Suite::Impl& suite() const { return live(); }
    const Reference<css::lang::XComponent>& component() const { return component_; }
    // Keeps the last objects read from the document referenced until the next read replaces them.
    // Releasing a reference travels to the suite on its own, and a release that arrives while the
    // next read asks for the same shape leaves the page handing out a bare drawing without the
    // text document's properties.
    void holdShapes(std::vector<Reference<css::uno::XInterface>> shapes) const
    {
        heldShapes_ = std::move(shapes);
    }

private:
    Suite::Impl& live() const;
    void store(const QString& path, const QString& filter, bool tagged = false) const;

    std::weak_ptr<Suite::Impl> suite_;
    Family family_;
    quint64 generation_ = 0;
    Reference<css::lang::XComponent> component_;
    mutable std::vector<Reference<css::uno::XInterface>> heldShapes_;
};

} // namespace gv::office
