#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>

#include "../../framework/BoundLibrary.h"
#include "parameters/U_Parametro.h"
#include "parameters/U_ParametroDetalhe.h"
#include "ui/Application.h"

/// A test of the production-module parameter windows: the library bound to company 1 once per program,
/// the parameter fixture loaded and the list window F_Parametro shown (its list open) before each test,
/// what reaches the exception handler collected in `reported`.
class ParametroFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->exec(QStringLiteral("SELECT pkg_orven.set_empresa(1)"));
        library->bind();
        // Noon on the server: a job's first run is tomorrow however long the test takes.
        library->exec(QStringLiteral(
            "SELECT set_config('orven.clock_offset', (time '12:00' - localtime(0))::text, false)"));
    }
    static void TearDownTestSuite()
    {
        delete library;
        library = nullptr;
    }

    void SetUp() override
    {
        testsupport::testDatabase().execFile("tests/fixtures/parametros/parametros.sql");
        library->setRights(0, 0, 0);
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported.push_back(e.what()); });
        abreLista();
    }
    void TearDown() override
    {
        delete F_Parametro;
        ui::application().setExceptionHandler({});
    }

    /// A new list window, shown, on the rows as they are now.
    void abreLista()
    {
        delete F_Parametro;
        ui::createForm(F_Parametro);
        F_Parametro->show();
    }

    db::Query& lista() { return F_Parametro->MainTable; }
    db::Field& campo(const char* nome) { return lista().fieldByName(QString::fromLatin1(nome)); }

    /// Company `empresa`'s row of the list, in editing.
    void edita(int empresa)
    {
        ASSERT_TRUE(lista().locate(QStringLiteral("CODIGO_EMPRESA"), {empresa}));
        lista().edit();
    }

    /// The detail window on the list's current row (put into editing first unless it is being inserted),
    /// shown beside the list as "&Altera" and "&Novo" show it, without a modal loop.
    TF_ParametroDetalhe* detalhe()
    {
        if (lista().state() != db::DataSetState::Insert)
            lista().edit();
        ui::setInstance(F_ParametroDetalhe, ui::create<TF_ParametroDetalhe>(F_Parametro));
        F_ParametroDetalhe->MainTable = &lista();
        F_ParametroDetalhe->show();
        QApplication::processEvents();
        return F_ParametroDetalhe;
    }

    /// The detail window on company `empresa`'s row (0: a new row).
    TF_ParametroDetalhe* abre(int empresa)
    {
        if (empresa == 0)
            lista().insert();
        else
            edita(empresa);
        return detalhe();
    }

    /// The stored row of company `empresa`, as one text.
    static QString guardado(int empresa)
    {
        return library
            ->value(QStringLiteral("SELECT p::text FROM orven_pcp.parametros p WHERE codigo_empresa = %1")
                        .arg(empresa))
            .toString();
    }

    static QString texto(const QString& sql) { return library->value(sql).toString(); }

public:
    inline static BoundLibrary* library = nullptr;

protected:
    std::vector<std::string> reported;
};
