#ifndef ORVANE_TEST_STDSTRINGCOMPARE_H
#define ORVANE_TEST_STDSTRINGCOMPARE_H

// QCOMPARE on std::string prints both values. The build includes this header first in every
// test source, so that no test compares std::string without it.
#include <QtTest/qtestcase.h>
#include <string>

namespace QTest {
template <> char* toString(const std::string& value);
}

#endif
