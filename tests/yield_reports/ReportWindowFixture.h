#pragma once

#include <string>
#include <utility>
#include <vector>

#include <QDate>
#include <QTest>

#include <gtest/gtest.h>

#include "../framework/BoundLibrary.h"
#include "TestDatabase.h"
#include "ui/Application.h"

/// A report window's test: the library loaded and bound to company 1 once per program, a fixture file
/// loaded before each test and what reaches the exception handler collected in `reported`.
class ReportWindowFixture : public ::testing::Test {
protected:
    explicit ReportWindowFixture(std::string fixture)
        : fixture_(std::move(fixture))
    {}

    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->exec(QStringLiteral("SELECT pkg_orven.set_empresa(1)"));
        library->bind();
    }
    static void TearDownTestSuite() { delete library; }

    void SetUp() override
    {
        testsupport::testDatabase().execFile(fixture_);
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
    }
    void TearDown() override { ui::application().setExceptionHandler({}); }

    /// Shows `window` (a yield report) with the period from `inicio` to `fim`.
    template <class Janela>
    static void mostra(Janela& window, QDate inicio, QDate fim)
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.dtMovimento->setDate(inicio);
        window.dtMovimentoFinal->setDate(fim);
    }

    inline static BoundLibrary* library = nullptr;
    std::vector<std::string> reported;

private:
    std::string fixture_;
};
