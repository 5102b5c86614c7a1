// Entry point of test programs that need a QApplication (widgets, event loop).
#include <QApplication>

#include <gtest/gtest.h>

#include "GridWarnings.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    testsupport::failOnGridWarnings();
    return RUN_ALL_TESTS();
}
