// Numbers in the package use a point and no grouping whatever locale the host
// runs in: the C++ global locale and the C run-time locale are both "C" while
// the package is written, and both are put back on every exit.
#pragma once

#include <locale>
#include <string>

namespace zv {

// Construction keeps the run-time locale's name, which a long name takes
// memory for: it may throw std::bad_alloc, and then has changed nothing.
class CLocaleScope {
public:
    CLocaleScope();
    ~CLocaleScope();
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    std::locale savedLocale;
    std::string savedCLocaleName;
};

}  // namespace zv
