/*
 * Checks the listing built from a grid: which columns print, where they start, how they are
 * aligned and when the page turns to landscape. Most tests put columns over a small query, let
 * CriaRelatorio build the report, generate a document and read the positions back from its text
 * runs. The suite shares one bound library, which creates the table and the company row before a
 * fixture opens its query. The last test goes through a list window and its print button instead.
 */
#include <memory>

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "BoundLibrary.h"
#include "C_EntryGrid5.h"
#include "ModalAnswers.h"
#include "U_Listagem5.h"
#include "U_ORVEN.h"
#include "grid/Grid.h"
#include "report/Viewer.h"

namespace {

BoundLibrary* library = nullptr;

const QString Lista =
    QStringLiteral("select codigo, descricao, valor, dia from listagem_teste order by codigo");

/// The first (or the last) text run of a page with that text.
const report::TextRun* run(const report::Page& page, const QString& text, bool last = false)
{
    const report::TextRun* found = nullptr;
    for (const report::PageItem& item : page.items)
        if (const auto* r = std::get_if<report::TextRun>(&item); r && r->text == text) {
            found = r;
            if (!last)
                break;
        }
    return found;
}

/// Left edge of a text run in layout units from the left margin.
int leftOf(const report::TextRun* r)
{
    // -1 matches no expected position, so a missing run fails the comparison instead of being
    // dereferenced. The 10 taken off is the left margin.
    return r ? TF_Relatorio_Default5::unidades(r->rect.left() - 10) : -1;
}

class Listagem5 : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library = new BoundLibrary;
        // Companies from 900 up are removed first so that a 901 left over from an earlier run does
        // not clash with the insert. Its logo starts as null, which the logo test relies on for
        // its first half.
        library->exec(QStringLiteral(
            "create table listagem_teste (codigo integer, descricao varchar(40), valor numeric(12,2), dia "
            "timestamp(0));"
            "insert into listagem_teste values (1, 'Paleta', 12.5, '2024-01-31'), (2, 'Costela', 3, null);"
            "delete from orven_fis.empresa where codigo_empresa >= 900;"
            "insert into orven_fis.empresa values (901, 'Frigorífico', null);"
            "select pkg_orven.set_empresa(901)"));
        library->bind();
    }
    static void TearDownTestSuite()
    {
        delete library;
        library = nullptr;
    }

    void SetUp() override
    {
        useDataBase(q);
        q.setSql({Lista});
        q.open();
        fonte.setDataSet(&q);
        grade.setDataSource(&fonte);
    }

    /// Columns of the given fields and widths.
    void colunas(const QList<std::pair<QString, int>>& larguras)
    {
        for (const auto& [campo, largura] : larguras)
            grade.addColumn(campo, campo.toUpper()).setWidth(largura);
    }

    /// The captions the listing prints, with their left edges.
    QList<std::pair<QString, int>> titulos(const report::Document& doc)
    {
        // Goes by this fixed list of fields, not by position; a column that did not print is left
        // out, so a dropped one shows as a shorter list.
        QList<std::pair<QString, int>> result;
        for (const QString campo : {"codigo", "descricao", "valor", "dia"})
            if (const report::TextRun* r = run(doc.pages.at(0), campo.toUpper()))
                result.append({campo.toUpper(), leftOf(r)});
        return result;
    }

    // Destroyed in reverse order, so the grid goes before the data source it uses, and that before
    // the query.
    db::Query q;
    db::DataSource fonte;
    grid::Grid grade;
    TF_Listagem5 listagem;
};

TEST_F(Listagem5, ColumnsThatFitStayPortrait)
{
    // A column starts 10 units after the end of the one before: 1, then 1 + 100 + 10 = 111, then
    // 111 + 300 + 10 = 421. The last ends at 421 + 297 = 718, and the page still stays portrait.
    colunas({{"codigo", 100}, {"descricao", 300}, {"valor", 297}});
    listagem.CriaRelatorio(grade, TipoGrade::DBGrid);
    const report::Document doc = listagem.F_Relatorio_Default5.generate();
    EXPECT_EQ(doc.orientation, QPageLayout::Portrait);
    EXPECT_EQ(titulos(doc),
              (QList<std::pair<QString, int>>{{"CODIGO", 1}, {"DESCRICAO", 111}, {"VALOR", 421}}));
    EXPECT_EQ(leftOf(run(doc.pages.at(0), "Costela")), 111);
    EXPECT_EQ(leftOf(run(doc.pages.at(0), "12,5")), 421);
    EXPECT_EQ(leftOf(run(doc.pages.at(0), "Emissão:")), 400);
}

TEST_F(Listagem5, AColumnPastThePortraitBandTurnsThePageOnce)
{
    // The starts are 1, 311, 621 and 931. VALOR ends at 921, past the portrait band, and turns the
    // page; DIA ends at 1031, within the landscape edge of 1046. DIA lies past the portrait band
    // too but must not shift the labels again: "Emissão:" goes to 400 + 328 = 728, where a second
    // shift would give 1056.
    colunas({{"codigo", 300}, {"descricao", 300}, {"valor", 300}, {"dia", 100}});
    listagem.CriaRelatorio(grade, TipoGrade::DBGrid);
    const report::Document doc = listagem.F_Relatorio_Default5.generate();
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    EXPECT_EQ(titulos(doc), (QList<std::pair<QString, int>>{
                                {"CODIGO", 1}, {"DESCRICAO", 311}, {"VALOR", 621}, {"DIA", 931}}));
    const report::Page& page = doc.pages.at(0);
    EXPECT_EQ(leftOf(run(page, "Emissão:")), 728) << "moved 328 once";
    EXPECT_EQ(leftOf(run(page, "Página:")), 928);
    // Code 1 of the first row prints the same text as the page number, so the last match is the
    // one wanted.
    EXPECT_EQ(TF_Relatorio_Default5::unidades(run(page, "1", true)->rect.right() - 10), 1046)
        << "the page number ends at the landscape band's edge";
    EXPECT_EQ(TF_Relatorio_Default5::unidades(run(page, "Título do Relatório")->rect.right() - 10), 1046);
}

TEST_F(Listagem5, AColumnWiderThanLandscapeIsDroppedAndANarrowerOneStillPrints)
{
    // DESCRICAO would run from 211 to 1311, past 1046, so it is dropped and takes up no room:
    // VALOR starts at 211 in its place. VALOR ends at 361 and would fit portrait, but the page has
    // already turned for the dropped column and does not turn back.
    colunas({{"codigo", 200}, {"descricao", 1100}, {"valor", 150}});
    listagem.CriaRelatorio(grade, TipoGrade::DBGrid);
    const report::Document doc = listagem.F_Relatorio_Default5.generate();
    EXPECT_EQ(doc.orientation, QPageLayout::Landscape);
    EXPECT_EQ(titulos(doc), (QList<std::pair<QString, int>>{{"CODIGO", 1}, {"VALOR", 211}}));
    EXPECT_FALSE(run(doc.pages.at(0), "Paleta"));
    EXPECT_EQ(leftOf(run(doc.pages.at(0), "Emissão:")), 728);
}

struct Alinhamento {
    TipoGrade tipo;
    QString campo;
    Qt::Alignment esperado;
};

TEST_F(Listagem5, AlignmentFollowsTheFieldKindAndTheGridKind)
{
    // In a DBGrid numbers go right, text and dates left; in the two view kinds the cases expect
    // right whatever the field.
    const Alinhamento casos[] = {
        {TipoGrade::DBGrid, "codigo", Qt::AlignRight},
        {TipoGrade::DBGrid, "valor", Qt::AlignRight},
        {TipoGrade::DBGrid, "descricao", Qt::AlignLeft},
        {TipoGrade::DBGrid, "dia", Qt::AlignLeft},
        {TipoGrade::TableView, "codigo", Qt::AlignRight},
        {TipoGrade::TableView, "descricao", Qt::AlignRight},
        {TipoGrade::TableView, "dia", Qt::AlignRight},
        {TipoGrade::BandedTableView, "descricao", Qt::AlignRight},
    };
    for (const Alinhamento& c : casos) {
        SCOPED_TRACE(c.campo.toStdString() + " " + std::to_string(int(c.tipo)));
        grid::Grid g;
        g.setDataSource(&fonte);
        g.addColumn(c.campo, c.campo).setWidth(100);
        TF_Listagem5 l;
        l.CriaRelatorio(g, c.tipo);
        const report::Document doc = l.F_Relatorio_Default5.generate();
        const report::TextRun* titulo = run(doc.pages.at(0), c.campo);
        ASSERT_TRUE(titulo);
        EXPECT_EQ(titulo->alignment, c.esperado);
        EXPECT_TRUE(titulo->font.bold);
        // With one column, the first component of the detail band is its data field. The cast to a
        // reference throws if it is of another type, so such a change in the band fails the test.
        const auto& dado = dynamic_cast<const report::DBText&>(*l.DetailBand1.components().front());
        EXPECT_EQ(dado.alignment(), c.esperado);
    }
}

TEST_F(Listagem5, HiddenColumnsPrintExceptInABandedView)
{
    colunas({{"codigo", 100}, {"descricao", 100}, {"valor", 100}});
    // Column 1 is descricao, counted from 0; the banded view leaves it out and prints 2 captions,
    // the other kinds print 3.
    grade.column(1).setVisible(false);
    for (const TipoGrade tipo : {TipoGrade::DBGrid, TipoGrade::TableView, TipoGrade::BandedTableView}) {
        TF_Listagem5 l;
        l.CriaRelatorio(grade, tipo);
        const report::Document doc = l.F_Relatorio_Default5.generate();
        EXPECT_EQ(titulos(doc).size(), tipo == TipoGrade::BandedTableView ? 2 : 3) << int(tipo);
    }
}

TEST_F(Listagem5, WithoutADatasetOnlyTheFramePrints)
{
    grid::Grid semDados;
    listagem.CriaRelatorio(semDados, TipoGrade::DBGrid);
    listagem.QRLabel1.setText("Listagem Vazia");
    const report::Document doc = listagem.F_Relatorio_Default5.generate();
    ASSERT_EQ(doc.pageCount(), 1);
    const QStringList texts = doc.pages.at(0).texts();
    // The sixth text is the print time after "Emissão:"; it changes from run to run, so it is only
    // counted.
    EXPECT_EQ(texts.size(), 6) << texts.join('|').toStdString();
    for (const char* t : {"Listagem Vazia", " ORVEN - Sistemas Corporativos", "Emissão:", "Página:", "1"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
}

TEST_F(Listagem5, TheFooterAndTheLogo)
{
    colunas({{"codigo", 100}});
    listagem.CriaRelatorio(grade, TipoGrade::DBGrid);
    const auto imagem = [](const report::Document& doc) {
        for (const report::PageItem& item : doc.pages.at(0).items)
            if (const auto* i = std::get_if<report::ImageItem>(&item))
                return i->image;
        return QImage();
    };
    const QDateTime antes = QDateTime::currentDateTime();
    report::Document doc = listagem.F_Relatorio_Default5.generate();
    EXPECT_TRUE(imagem(doc).isNull()) << "no logo, no error";
    const report::Page& page = doc.pages.at(0);
    EXPECT_EQ(leftOf(run(page, " ORVEN - Sistemas Corporativos")), 0);
    const QStringList texts = page.texts();
    const qsizetype emissao = texts.indexOf("Emissão:");
    // With -1 the line below would read text 0 as the date, so the test stops here if the label is
    // missing.
    ASSERT_GE(emissao, 0);
    const QDateTime impresso = QDateTime::fromString(texts.at(emissao + 1), "dd/MM/yyyy hh:mm");
    // The time is printed to the minute: 10:15:59 prints as 10:15 and is 59 seconds off, hence a
    // tolerance rather than equality.
    EXPECT_LE(qAbs(impresso.secsTo(antes)), 120) << texts.at(emissao + 1).toStdString();
    EXPECT_EQ(texts.at(texts.indexOf("Página:") + 1), "1");
    EXPECT_EQ(doc.title, "Visualização");

    QImage logo(6, 4, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    QByteArray png;
    QBuffer buffer(&png);
    logo.save(&buffer, "PNG");
    library->exec(QStringLiteral("update orven_fis.empresa set logotipo = '\\x%1' where codigo_empresa = 901")
                      .arg(QString::fromLatin1(png.toHex())));
    TF_Listagem5 comLogo;
    comLogo.CriaRelatorio(grade, TipoGrade::DBGrid);
    doc = comLogo.F_Relatorio_Default5.generate();
    EXPECT_EQ(imagem(doc).size(), QSize(6, 4));
    EXPECT_EQ(comLogo.QRImage1Tag, 1);
    // The company row is shared by the suite, so it goes back to having no logo for the other
    // tests.
    library->exec(QStringLiteral("update orven_fis.empresa set logotipo = null where codigo_empresa = 901"));
}

/// A list window over listagem_teste, printed by the real listing.
class ListaImpressa : public TF_EntryGrid5 {
public:
    explicit ListaImpressa(QWidget* owner)
        : TF_EntryGrid5(owner)
    {
        // The listing's title is built from this: Produtos prints as "Listagem Produtos".
        setWindowTitle(QStringLiteral("Produtos"));
        auto* layout = new QVBoxLayout(ClientArea);
        Grid = new grid::Grid(ClientArea);
        layout->addWidget(Grid);
        Grid->setDataSource(&DS_MainTable);
        MainTable.setSql({Lista});
    }
};

TEST_F(Listagem5, ThePrintButtonPreviewsTheListingOfTheGrid)
{
    std::unique_ptr<ListaImpressa> w(ui::create<ListaImpressa>(nullptr));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    QString caption;
    QStringList texts;
    // The click on B_Print returns only when the preview closes, so the texts are copied and the
    // window closed from in here.
    testsupport::ModalAnswers answers([&](QWidget* modal) {
        caption = modal->windowTitle();
        if (auto* viewer = modal->findChild<report::Viewer*>())
            texts = viewer->document().pages.at(0).texts();
        modal->findChild<QToolButton*>("B_Sair")->click();
    });
    w->MainTable.setRecNo(1);
    w->B_Print->click();
    EXPECT_EQ(caption, "Visualização");
    EXPECT_TRUE(texts.contains("Listagem Produtos"));
    EXPECT_TRUE(texts.contains("descricao"));
    EXPECT_TRUE(texts.contains("Costela"));
    EXPECT_EQ(w->MainTable.recNo(), 1) << "the list keeps the user's row";
}

} // namespace
