// The program's component inside the suite's own process: it fills a text template in one call, by
// the same routines that would otherwise ask each question over the bridge. The suite loads it from
// the file that Suite names; it is never linked into the program.
#include "platform/office/Filling.h"

#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/lang/XServiceInfo.hpp>
#include <com/sun/star/lang/XSingleComponentFactory.hpp>
#include <cppuhelper/factory.hxx>
#include <cppuhelper/implbase2.hxx>
#include <cppuhelper/supportsservice.hxx>

namespace gv::office::filling {
namespace {

class TemplateFill : public cppu::WeakImplHelper2<css::task::XJob, css::lang::XServiceInfo>
{
public:
    Any SAL_CALL execute(const Sequence<css::beans::NamedValue>& arguments) override
    {
        Reference<css::lang::XComponent> document;
        for (const auto& argument : arguments)
            if (argument.Name == "Document")
                argument.Value >>= document;
        if (!document.is())
            throw css::lang::IllegalArgumentException(OUString("no document to fill"), {}, 0);
        try {
            return packed(fillTemplate(Model(document), unpackedValues(arguments)));
        } catch (const css::uno::Exception&) {
            throw;
        } catch (const std::exception& e) {
            // Our own errors travel as the suite's, with their Russian text.
            throw css::uno::RuntimeException(OUString::fromUtf8(e.what()));
        }
    }

    OUString SAL_CALL getImplementationName() override { return OUString(inSuiteName); }
    sal_Bool SAL_CALL supportsService(const OUString& name) override
    {
        return cppu::supportsService(this, name);
    }
    Sequence<OUString> SAL_CALL getSupportedServiceNames() override
    {
        const OUString name(inSuiteName);
        return Sequence<OUString>(&name, 1);
    }
};

Reference<css::uno::XInterface> SAL_CALL create(const Reference<css::uno::XComponentContext>&)
{
    return static_cast<cppu::OWeakObject*>(new TemplateFill);
}

} // namespace
} // namespace gv::office::filling

extern "C" SAL_DLLPUBLIC_EXPORT void* component_getFactory(const char* name, void*, void*)
{
    using namespace gv::office::filling;
    const rtl::OUString implementation(inSuiteName);
    if (rtl::OUString::createFromAscii(name) != implementation)
        return nullptr;
    const auto factory = cppu::createSingleComponentFactory(
        create, implementation, com::sun::star::uno::Sequence<rtl::OUString>(&implementation, 1));
    factory->acquire();
    return factory.get();
}
