#include "StdStringCompare.h"

namespace QTest {
// The bytes as they are, quoted, with escapes for what is not printable (UTF-8 included).
template <> char* toString(const std::string& value)
{
    return toPrettyCString(value.data(), static_cast<int>(value.size()));
}
} // namespace QTest
