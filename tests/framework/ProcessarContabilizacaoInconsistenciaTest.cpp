/*
 * Checks the accounting inconsistencies window against a database session: the grid it fills, the
 * report it generates and the button that prints. One library connection serves the whole suite,
 * while SetUp refills the table and then builds a fresh window for each test. The expected texts
 * derive from those inserted rows and from the server's date, so a change to the inserts has to be
 * carried into the checks.
 */
#include <memory>
#include <utility>

#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "U_Datamodule_Library.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "db/Query.h"
#include "grid/Grid.h"
#include "report/PrinterDevice.h"

namespace {

// Words numbered so that every printed line of it is its own text.
QString longDescription()
{
    // Each word has 7 characters, so the 60 words and 59 spaces make 60 * 7 + 59 = 479, well over
    // the 250 that the grid shows.
    QStringList words;
    for (int i = 1; i <= 60; ++i)
        words << QStringLiteral("conta%1").arg(i, 2, 10, QLatin1Char('0'));
    return words.join(QLatin1Char(' '));
}

// Three inconsistencies of the session, listed by date and kind: the long one first.
class ProcessarContabilizacaoInconsistenciaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        library->bind();
        library->exec(QStringLiteral("insert into orven_fis.empresa (codigo_empresa, razao_social) "
                                     "values (7, 'Frigorifico Modelo Ltda')"));
        library->exec(QStringLiteral("select pkg_orven.set_empresa(7)"));
    }
    // The exchange leaves null in the static pointer, so no address of the deleted library stays
    // behind.
    static void TearDownTestSuite() { delete std::exchange(library, nullptr); }

    void SetUp() override
    {
        // The rows go in against the expected order, CTE of 5 March first and NFE last, so a
        // listing in insertion order would fail.
        library->exec(QStringLiteral("delete from orven_fis.inconsistencia_contabilizacao"));
        library->exec(
            QStringLiteral("insert into orven_fis.inconsistencia_contabilizacao "
                           "(codigo_empresa, data, chave, especie, documento, descricao_erro) values "
                           "(7, timestamp '2024-03-05', 303, 'CTE', 'CT-3', 'Sem centro de custo'), "
                           "(7, timestamp '2024-03-01', 202, 'NFS', 'NF-2', 'Conta inativa'), "
                           "(7, timestamp '2024-03-01', 101, 'NFE', 'NF-1', '%1')")
                .arg(longDescription()));
        // Built after the insert because the tests never open or refresh the query: they read what
        // the window has loaded by itself.
        window.reset(ui::create<TF_ProcessarContabilizacaoInconsistencia>(nullptr));
    }

    static QString today()
    {
        return library->value(QStringLiteral("select current_date"))
            .toDate()
            .toString(QStringLiteral("dd/MM/yyyy"));
    }

    static inline BoundLibrary* library = nullptr;
    // Destroyed with the fixture object after each test, hence before TearDownTestSuite deletes
    // the library.
    std::unique_ptr<TF_ProcessarContabilizacaoInconsistencia> window;
};

TEST_F(ProcessarContabilizacaoInconsistenciaTest, listsTheRowsWithTheCountInTheFooter)
{
    grid::Grid& grid = *window->cxGrid1;
    QStringList captions;
    for (int c = 0; c < grid.columnCount(); ++c) {
        captions << grid.column(c).caption();
        EXPECT_EQ(grid.column(c).headerAlignment(), Qt::AlignCenter);
    }
    EXPECT_EQ(captions, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));

    // A wrong count ends the test here, since the loop below reads rows 0 to 2 unconditionally.
    ASSERT_EQ(window->Q_Inconsistencia->recordCount(), 3);
    QStringList kinds;
    for (int row = 0; row < 3; ++row)
        kinds << grid.cellText(row, 3);
    EXPECT_EQ(kinds, (QStringList{"NFE", "NFS", "CTE"}));
    // The cell holds the first 250 of the 479 characters; the report is expected to print them
    // all.
    EXPECT_EQ(grid.cellText(0, 5), longDescription().left(250));
    EXPECT_EQ(grid.footerText(0), QStringLiteral("Total:3"));

    EXPECT_EQ(window->windowTitle(), QStringLiteral("Inconsistências Contábeis"));
    EXPECT_EQ(window->sEmpresaContabil, QStringLiteral("FRIGORIFICO MODELO LTDA"));
    // Both ends of the period are today, yet the rows of March 2024 are listed all the same.
    EXPECT_EQ(window->sPeriodoContabil, today() + QStringLiteral(" a ") + today());
}

TEST_F(ProcessarContabilizacaoInconsistenciaTest,
       theReportShowsItsHeaderStretchesTheLongDescriptionAndPrintsItsFooter)
{
    const report::Document document = window->Relatorio.generate();
    // Page 0 is read below, and positions of rows can be compared only within one page.
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pageSize, QSizeF(210, 297));
    const report::Page& page = document.pages[0];
    const QStringList texts = page.texts();
    for (const QString& text :
         {QStringLiteral("Relação Inconsistências Contabilização"), QStringLiteral("Empresa:"),
          QStringLiteral("FRIGORIFICO MODELO LTDA"), QStringLiteral("Período:"), today() + " a " + today(),
          QStringLiteral("Espécie"), QStringLiteral("Descrição"), QStringLiteral("01/03/2024"),
          QStringLiteral("Conta inativa"), QStringLiteral("Orven - Sistemas Corporativos - RB"),
          QStringLiteral("Emissão:"), today(), QStringLiteral("Pag.:"), QStringLiteral("1")})
        EXPECT_TRUE(texts.contains(text)) << text.toStdString();

    // The long description prints whole over several lines; the next row starts below its last line.
    QStringList lines;
    double descriptionBottom = 0;
    // A top of -1 means the row was not found, as a printed one cannot be negative.
    double nfeTop = -1;
    double nfsTop = -1;
    for (const report::PageItem& item : page.items) {
        const auto* run = std::get_if<report::TextRun>(&item);
        if (!run)
            continue;
        // The match is case-sensitive, so "Conta inativa" of the NFS row is not taken for a line
        // of the long description.
        if (run->text.startsWith(QStringLiteral("conta"))) {
            lines << run->text;
            descriptionBottom = std::max(descriptionBottom, run->rect.bottom());
        }
        if (run->text == QStringLiteral("NFE"))
            nfeTop = run->rect.top();
        if (run->text == QStringLiteral("NFS"))
            nfsTop = run->rect.top();
    }
    EXPECT_GT(lines.size(), 1);
    // This holds only if the lines come in reading order and each break replaced exactly one
    // space, with no word lost, split or repeated.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), longDescription());
    ASSERT_GE(nfeTop, 0);
    EXPECT_GE(nfsTop, descriptionBottom);
    EXPECT_GT(nfsTop - nfeTop, 5.0) << "the row grew with its description";
}

TEST_F(ProcessarContabilizacaoInconsistenciaTest, imprimeSendsTheReportToThePrinterDevice)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // The target is a static setting of the device, so it is set before the click and cleared
    // right after, or later prints in this process would go to the same file.
    report::PrinterDevice::setPrintToFile(pdf);
    window->B_Imprime->click();
    report::PrinterDevice::setPrintToFile({});

    // QFileInfo gives size 0 for a missing file too, so one check covers both no file and an empty
    // one.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

} // namespace
