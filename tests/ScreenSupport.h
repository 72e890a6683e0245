#pragma once
// Screens need an application object; one is made for the whole test program.
#include "TestSupport.h"
#include <QApplication>

namespace zebtest {

inline void ensureApplication()
{
    static int argc = 1;
    static char name[] = "zebonne-test";
    static char *argv[] = {name};
    if (!QCoreApplication::instance()) new QApplication(argc, argv);
}

} // namespace zebtest
