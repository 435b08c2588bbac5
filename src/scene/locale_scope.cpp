#include "scene/locale_scope.h"

#include <clocale>

namespace zv {

// Making a named locale global also sets the run-time locale to its name, so
// the run-time name is read before and put back after the global locale. The
// name is kept first: when keeping it runs out of memory, nothing has been
// changed yet.
CLocaleScope::CLocaleScope()
{
    const char* name = std::setlocale(LC_ALL, nullptr);
    savedCLocaleName = name ? name : "C";
    savedLocale = std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

CLocaleScope::~CLocaleScope()
{
    std::locale::global(savedLocale);
    std::setlocale(LC_ALL, savedCLocaleName.c_str());
}

}  // namespace zv
