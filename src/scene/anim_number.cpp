#include "scene/anim_number.h"

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

namespace zv {

std::string FormatAnimNumber(double value)
{
    if (!std::isfinite(value))
        return "0";
    std::ostringstream out;
    out.imbue(std::locale::classic());
    // A failed write must throw: a stream only marks it and keeps what it has.
    out.exceptions(std::ios::badbit | std::ios::failbit);
    out << std::fixed << std::setprecision(9) << value;
    std::string text = out.str();
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

}  // namespace zv
