#include "platform/office/FileContent.h"
#include "platform/office/Uno.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/document/XTypeDetection.hpp>
#include <com/sun/star/frame/XLoadable.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/task/PasswordRequest.hpp>
#include <com/sun/star/task/XInteractionAbort.hpp>
#include <com/sun/star/task/XInteractionHandler.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

#include <atomic>
#include <cstdio>
#include <vector>

namespace gv::office {

namespace {

// With less room than this in its folder the suite, storing a document there, spins until it is
// stopped; a document of this program with the suite's own files beside it takes far less.
constexpr qint64 kRoomToStore = 2 * 1024 * 1024;

// The message for a folder without room to store `path`; "" when there is room (or none can be told).
QString noRoomFor(const QString& path)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QStorageInfo disk(folder);
    if (!disk.isValid() || disk.bytesAvailable() < 0 || disk.bytesAvailable() >= kRoomToStore)
        return {};
    return QStringLiteral("На диске нет места: в папке %1 свободно %2 КБ, файл не сохранен. Освободите место "
                          "на диске или выберите другую папку и повторите операцию.")
        .arg(folder)
        .arg(disk.bytesAvailable() / 1024);
}

// Answers every question the suite asks while loading with "cancel", remembering a password asked.
// (A file someone has open elsewhere raises none: the suite's profile has document locking off.)
class RefusingHandler : public cppu::WeakImplHelper1<css::task::XInteractionHandler>
{
public:
    void SAL_CALL handle(const Reference<css::task::XInteractionRequest>& request) override
    {
        if (request->getRequest().isExtractableTo(cppu::UnoType<css::task::PasswordRequest>::get()))
            passwordAsked = true;
        for (const auto& continuation : request->getContinuations()) {
            Reference<css::task::XInteractionAbort> abort(continuation, UNO_QUERY);
            if (abort.is()) {
                abort->select();
                return;
            }
        }
    }

    std::atomic<bool> passwordAsked = false;
};

QString filterFor(Document::Family family, const QString& suffix)
{
    static const QHash<QString, QString> spreadsheet{
        {QStringLiteral("xls"), QStringLiteral("MS Excel 97")},
        {QStringLiteral("xlt"), QStringLiteral("MS Excel 97 Vorlage/Template")},
        {QStringLiteral("xlsx"), QStringLiteral("Calc MS Excel 2007 XML")},
        {QStringLiteral("ods"), QStringLiteral("calc8")},
        {QStringLiteral("ots"), QStringLiteral("calc8_template")},
        {QStringLiteral("pdf"), QStringLiteral("calc_pdf_Export")},
    };
    static const QHash<QString, QString> text{
        {QStringLiteral("doc"), QStringLiteral("MS Word 97")},
        {QStringLiteral("dot"), QStringLiteral("MS Word 97 Vorlage")},
        {QStringLiteral("odt"), QStringLiteral("writer8")},
        {QStringLiteral("ott"), QStringLiteral("writer8_template")},
        {QStringLiteral("pdf"), QStringLiteral("writer_pdf_Export")},
    };
    return (family == Document::Family::Spreadsheet ? spreadsheet : text).value(suffix.toLower());
}

bool isOfFamily(const Reference<css::lang::XComponent>& component, Document::Family family)
{
    if (family == Document::Family::Spreadsheet)
        return Reference<css::sheet::XSpreadsheetDocument>(component, UNO_QUERY).is();
    return Reference<css::text::XTextDocument>(component, UNO_QUERY).is();
}

void closeComponent(const Reference<css::lang::XComponent>& component)
{
    Reference<css::util::XCloseable> closeable(component, UNO_QUERY);
    if (closeable.is())
        closeable->close(true);
    else
        component->dispose();
}

} // namespace

Document::Document(const Suite& suite, Family family) : suite_(suite.impl()), family_(family) {}

Document::~Document()
{
    close();
}

Suite::Impl& Document::live() const
{
    const auto suite = suite_.lock();
    if (!suite || !component_.is() || suite->generation() != generation_ || !suite->alive())
        throw Error(
            Error::Kind::Lost,
            QStringLiteral("Документ закрыт: офисный пакет LibreOffice был остановлен. Повторите операцию."));
    return *suite;
}

namespace {

// The filter the suite's own detection picks for a spreadsheet file, by its content; empty for a file
// it does not know or that another kind of document opens.
OUString spreadsheetFilter(Suite::Impl& suite, const OUString& url,
                           const Reference<css::task::XInteractionHandler>& handler)
{
    const auto factory = suite.context()->getServiceManager();
    const Reference<css::document::XTypeDetection> detection(
        factory->createInstanceWithContext(OUString("com.sun.star.document.TypeDetection"), suite.context()),
        UNO_QUERY_THROW);
    Sequence<css::beans::PropertyValue> descriptor = properties({
        property("URL", Any(url)),
        property("InteractionHandler", Any(handler)),
    });
    const OUString type = detection->queryTypeByDescriptor(descriptor, true);
    if (type.isEmpty())
        return {};
    OUString filter;
    for (const auto& entry : descriptor)
        if (entry.Name == "FilterName")
            entry.Value >>= filter;
    if (filter.isEmpty()) {
        Sequence<css::beans::PropertyValue> typeProperties;
        Reference<css::container::XNameAccess>(detection, UNO_QUERY_THROW)->getByName(type) >>=
            typeProperties;
        for (const auto& entry : typeProperties)
            if (entry.Name == "PreferredFilter")
                entry.Value >>= filter;
    }
    if (filter.isEmpty())
        return {};
    const Reference<css::container::XNameAccess> filters(
        factory->createInstanceWithContext(OUString("com.sun.star.document.FilterFactory"), suite.context()),
        UNO_QUERY_THROW);
    if (!filters->hasByName(filter))
        return {};
    Sequence<css::beans::PropertyValue> filterProperties;
    filters->getByName(filter) >>= filterProperties;
    for (const auto& entry : filterProperties) {
        OUString service;
        if (entry.Name == "DocumentService" && (entry.Value >>= service) &&
            service == "com.sun.star.sheet.SpreadsheetDocument")
            return filter;
    }
    return {};
}

} // namespace

void Document::load(const QString& path, bool asTemplate, bool withoutView, const QString& filter)
{
    const auto suite = suite_.lock();
    if (!suite)
        throw Error(Error::Kind::Lost, QStringLiteral("Офисный пакет LibreOffice остановлен."));
    if (!path.isEmpty() && !QFileInfo(path).isFile())
        throw Error(Error::Kind::FileMissing, QStringLiteral("Файл не найден: %1").arg(path));
    const QString name = QFileInfo(path).fileName();
    const QString what = path.isEmpty() ? QStringLiteral("Создание документа")
                                        : QStringLiteral("Открытие файла «%1»").arg(name);
    close();
    suite->call(what, [&] {
        const auto desktop = suite->desktop();
        const rtl::Reference<RefusingHandler> handler(new RefusingHandler);
        const Reference<css::task::XInteractionHandler> asks(handler.get());
        const OUString url = path.isEmpty() ? OUString::createFromAscii(family_ == Family::Spreadsheet
                                                                            ? "private:factory/scalc"
                                                                            : "private:factory/swriter")
                                            : toUno(fileUrl(path));
        const auto arguments = [&](std::initializer_list<css::beans::PropertyValue> more) {
            std::vector<css::beans::PropertyValue> list{
                property("MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)),
                property("UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)),
                property("AsTemplate", Any(asTemplate)),
                property("InteractionHandler", Any(asks)),
            };
            list.insert(list.end(), more);
            return Sequence<css::beans::PropertyValue>(list.data(), static_cast<sal_Int32>(list.size()));
        };
        Reference<css::lang::XComponent> component;
        QString detail;
        try {
            // Only a file some other kind of document opens, or none at all, goes on to the frame
            // load below, which tells those apart.
            OUString sheetFilter;
            OUString options;
            bool withOptions = false;
            if (withoutView && family_ == Family::Spreadsheet && !path.isEmpty()) {
                // A web table (saved as .xls as often as not) and a .csv are tables the suite reads
                // by filters of its own, which its detection chooses for neither.
                const FileContent content = contentOf(path);
                const QString suffix = QFileInfo(path).suffix().toLower();
                if (content == FileContent::WebTable) {
                    sheetFilter = OUString("HTML (StarCalc)");
                    withOptions = true; // the defaults
                } else if (content == FileContent::Text && suffix == u"csv") {
                    sheetFilter = OUString("Text - txt - csv (StarCalc)");
                    options = toUno(csvOptions(path));
                    withOptions = true;
                } else {
                    sheetFilter = spreadsheetFilter(*suite, url, asks);
                }
            }
            if (!sheetFilter.isEmpty()) {
                // Made as an embedded document is: without a view, only such a document names the
                // sheet in front of an .xls in its view data (other formats keep their own there).
                const Any embedded(property("EmbeddedObject", Any(true)));
                const Reference<css::frame::XLoadable> model(
                    suite->context()->getServiceManager()->createInstanceWithArgumentsAndContext(
                        OUString("com.sun.star.sheet.SpreadsheetDocument"), Sequence<Any>(&embedded, 1),
                        suite->context()),
                    UNO_QUERY_THROW);
                try {
                    // The web and text filters ask for their options when given none (a text
                    // file named .xls among them): only those chosen here get theirs.
                    model->load(withOptions ? arguments({property("URL", Any(url)),
                                                         property("FilterName", Any(sheetFilter)),
                                                         property("FilterOptions", Any(options))})
                                            : arguments({property("URL", Any(url)),
                                                         property("FilterName", Any(sheetFilter))}));
                } catch (...) {
                    closeComponent(Reference<css::lang::XComponent>(model, UNO_QUERY_THROW));
                    throw;
                }
                component.set(model, UNO_QUERY_THROW);
            } else {
                component = desktop->loadComponentFromURL(
                    url, OUString("_blank"), 0,
                    filter.isEmpty() ? arguments({property("Hidden", Any(true))})
                                     : arguments({property("Hidden", Any(true)),
                                                  property("FilterName", Any(toUno(filter)))}));
            }
        } catch (const css::uno::RuntimeException&) {
            throw; // the suite itself failed
        } catch (const css::uno::Exception& e) {
            detail = fromUno(e.Message);
        }
        if (handler->passwordAsked) {
            if (component.is())
                closeComponent(component);
            throw Error(Error::Kind::PasswordProtected,
                        QStringLiteral("Файл «%1» защищён паролем. Снимите пароль и повторите.").arg(name));
        }
        if (!component.is())
            throw Error(Error::Kind::Damaged,
                        QStringLiteral("Файл «%1» повреждён или имеет неизвестный формат. %2")
                            .arg(name, detail)
                            .trimmed());
        if (!isOfFamily(component, family_)) {
            closeComponent(component);
            throw Error(Error::Kind::WrongKind,
                        family_ == Family::Spreadsheet
                            ? QStringLiteral("Файл «%1» не является электронной таблицей.").arg(name)
                            : QStringLiteral("Файл «%1» не является текстовым документом.").arg(name));
        }
        component_ = component;
        generation_ = suite->generation();
    });
}

void Document::save(const QString& path) const
{
    const QString suffix = QFileInfo(path).suffix();
    const QString filter = filterFor(family_, suffix);
    if (filter.isEmpty() || suffix.compare(QStringLiteral("pdf"), Qt::CaseInsensitive) == 0)
        throw Error(Error::Kind::Save, QStringLiteral("Неизвестный формат файла: %1").arg(path));
    store(path, filter);
}

void Document::exportPdf(const QString& path) const
{
    // Tagged: a screen reader finds the headings, paragraphs and table cells.
    store(path, filterFor(family_, QStringLiteral("pdf")), true);
}

void Document::store(const QString& path, const QString& filter, bool tagged) const
{
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        throw Error(Error::Kind::Save,
                    QStringLiteral("Папка для файла не найдена: %1").arg(target.absolutePath()));
    // Written beside the target and renamed over it, so a failure never leaves half a file.
    const QString temporary =
        target.absoluteDir().filePath(QStringLiteral(".~gv%1.%2")
                                          .arg(QRandomGenerator::system()->generate64(), 0, 16)
                                          .arg(target.suffix()));
    if (const QString full = noRoomFor(path); !full.isEmpty())
        throw Error(Error::Kind::Save, full);
    // The file is made here first: the suite takes minutes to give up on a folder it cannot write.
    {
        QFile placeholder(temporary);
        if (!placeholder.open(QIODevice::NewOnly))
            throw Error(
                Error::Kind::Save,
                QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(path, placeholder.errorString()));
    }
    // The suite writes through files of its own beside the target, which stay when it dies.
    const QStringList suiteFiles{QStringLiteral("lu*.tmp")};
    const QStringList before = target.absoluteDir().entryList(suiteFiles, QDir::Files | QDir::Hidden);
    const QString what = QStringLiteral("Сохранение файла «%1»").arg(target.fileName());
    try {
        call(what, [&] {
            as<css::frame::XStorable>()->storeToURL(
                toUno(fileUrl(temporary)),
                tagged ? properties(
                             {property("FilterName", Any(toUno(filter))), property("Overwrite", Any(true)),
                              property("FilterData", Any(properties({property("UseTaggedPDF", Any(true))})))})
                       : properties(
                             {property("FilterName", Any(toUno(filter))), property("Overwrite", Any(true))}));
        });
    } catch (const Error& e) {
        // Read before the suite's files go: a disk that filled up while it wrote is the cause to name.
        const QString full = noRoomFor(path);
        QFile::remove(temporary);
        for (const QString& name : target.absoluteDir().entryList(suiteFiles, QDir::Files | QDir::Hidden))
            if (!before.contains(name))
                QFile::remove(target.absoluteDir().filePath(name));
        if (!full.isEmpty())
            throw Error(e.kind() == Error::Kind::Lost ? e.kind() : Error::Kind::Save, full);
        if (e.kind() == Error::Kind::Lost)
            throw;
        throw Error(Error::Kind::Save,
                    QStringLiteral("Не удалось сохранить файл «%1». %2").arg(path, e.message()));
    }
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        QFile::remove(temporary);
        throw Error(Error::Kind::Save, QStringLiteral("Не удалось сохранить файл «%1».").arg(path));
    }
}

void Document::close() noexcept
{
    heldShapes_.clear();
    if (!component_.is())
        return;
    try {
        call(QStringLiteral("Закрытие документа"), [&] { closeComponent(component_); });
    } catch (const Error&) {
    }
    component_.clear();
}

} // namespace gv::office
