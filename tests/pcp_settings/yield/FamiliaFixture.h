#pragma once

#include <functional>
#include <memory>

#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include "../../framework/BoundLibrary.h"
#include "ModalAnswers.h"
#include "db/Database.h"
#include "db/Errors.h"
#include "yield/U_ParametrosRendimento.h"
#include "yield/U_ParametrosRendimentoDetalhe.h"

// The family list on the families of tests/fixtures/rendimento/familias.sql, shown as the export shows
// it, with every right granted and company 1 current. Errors that reach the library's handler are kept
// in `reported`.
class FamiliaFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->bind();
    }
    static void TearDownTestSuite()
    {
        delete library;
        library = nullptr;
    }

    void SetUp() override
    {
        carregaDados();
        library->exec(QStringLiteral("SELECT pkg_orven.set_empresa(1)"));
        library->setRights(0, 0, 0);
        ui::application().setExceptionHandler(
            [this](const std::exception& e) { reported << QString::fromUtf8(e.what()); });
        mostraLista();
    }
    void TearDown() override
    {
        lista.reset();
        ui::application().setExceptionHandler({});
    }

    /// The rows that the windows show, loaded before each test.
    virtual void carregaDados()
    {
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
    }

    /// A list window of its own, shown: its rights and rows are read again.
    void mostraLista()
    {
        lista.reset(ui::create<TF_ParametrosRendimento>(nullptr));
        lista->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lista.get()));
    }

    TF_ParametrosRendimentoDetalhe& detalhe() { return *F_ParametrosRendimentoDetalhe; }
    db::DataSet& familia() { return lista->MainTable; }
    db::Field& campo(const char* nome) { return familia().fieldByName(QString::fromLatin1(nome)); }

    /// Opens the family `id` of the list (0: a new family) in the detail window and hands the window to
    /// `acao`; what `acao` leaves unsaved is dropped and the window closed.
    void abre(int id, const std::function<void()>& acao)
    {
        testsupport::ModalAnswers janela([&](QWidget*) {
            acao();
            if (detalhe().isVisible()) {
                if (familia().state() != db::DataSetState::Browse)
                    familia().cancel();
                detalhe().close();
            }
        });
        if (id == 0) {
            lista->B_Novo->click();
        } else {
            ASSERT_TRUE(familia().locate(QStringLiteral("ID_FAMILIA"), {id})) << id;
            lista->B_Altera->click();
        }
        ASSERT_EQ(janela.names(), QStringList{QStringLiteral("F_ParametrosRendimentoDetalhe")});
    }

    /// The first column of the first row of `sql` as text, read by the library's own connection.
    static QString texto(const char* sql) { return library->value(QString::fromUtf8(sql)).toString(); }

    /// The first column of the first row of `sql` on a connection of its own: what is committed.
    static QString committed(const char* sql)
    {
        db::Database outra;
        outra.open(QString::fromStdString(testsupport::testDatabase().conninfo()));
        db::Query query;
        query.setDatabase(&outra);
        query.sql() << QString::fromUtf8(sql);
        query.open();
        return query.isEmpty() ? QString() : query.fields().first()->asString();
    }

    static inline BoundLibrary* library = nullptr;
    std::unique_ptr<TF_ParametrosRendimento> lista;
    QStringList reported;
};
