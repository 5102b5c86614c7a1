/*
 * Checks how rows become pages. A test fills a MemoryPipeline, gives its address to a Report, adds
 * fields to bands and groups, calls generate(), and examines the Document's texts, positions and
 * page numbers, which count from 0. Lengths are millimetres on A4 portrait with 10 mm margins, so
 * the print area is 277 mm high and starts at 10. Handlers run inside generate(), where they count
 * calls, hide bands or load other rows. Pipelines are declared before the report that points to
 * them, so they outlive it.
 */
#include <map>

#include <QBuffer>
#include <QStringList>

#include <gtest/gtest.h>

#include "report/Graphics.h"
#include "report/MemoryPipeline.h"
#include "report/Report.h"
#include "report/ReportError.h"
#include "report/SubReport.h"
#include "report/TextComponents.h"

using namespace report;

namespace {

QVariantMap row(std::initializer_list<std::pair<const char*, QVariant>> fields)
{
    QVariantMap map;
    for (const auto& [name, value] : fields)
        map.insert(QString::fromLatin1(name), value);
    return map;
}

/// The texts of all pages, in order, without those the filter rejects.
QStringList allTexts(const Document& document, const QStringList& skip = {})
{
    // Texts starting with "Página " are dropped too, so expected lists need no page numbers.
    QStringList texts;
    for (const Page& page : document.pages)
        for (const QString& text : page.texts())
            if (!skip.contains(text) && !text.startsWith(QStringLiteral("Página ")))
                texts.append(text);
    return texts;
}

// Finds the first run whose whole text matches, or gives null. The pointer refers into the page,
// so the document must outlive it.
const TextRun* findRun(const Page& page, const QString& text)
{
    for (const PageItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item); run && run->text == text)
            return run;
    return nullptr;
}

double topOf(const Document& document, const QString& text)
{
    for (const Page& page : document.pages)
        if (const TextRun* run = findRun(page, text))
            return run->rect.top();
    // Records a failure without stopping the test; -1 then lets the caller's comparison fail as
    // well.
    ADD_FAILURE() << "text not printed: " << text.toStdString();
    return -1;
}

void addField(Band& band, const QString& field, double left, const QString& format = {})
{
    auto& text = band.add<DBText>(QString(), field);
    text.setGeometry(QRectF(left, 0, 40, 5));
    text.setDisplayFormat(format);
}

void addLabel(Band& band, const QString& caption, double left = 0, double top = 0)
{
    band.add<Label>(QString(), caption).setGeometry(QRectF(left, top, 40, 5));
}

// Adds a sum that starts again with each instance of the reset group; a null group sums the whole
// run.
DBCalc& addSum(Band& band, const QString& field, const Group* reset, double left)
{
    auto& calc = band.add<DBCalc>(QString(), field);
    calc.setGeometry(QRectF(left, 0, 40, 5));
    calc.setResetGroup(reset);
    calc.setDisplayFormat(QStringLiteral("#,0.000;-#,0.000"));
    return calc;
}

/// Process type, family (new page each), group; weights summed per level; handler calls counted.
class GroupedReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        pipeline.setRows({
            row({{"TIPO", "A"}, {"FAMILIA", "F1"}, {"GRUPO", "G1"}, {"PRODUTO", "P1"}, {"PESO", 1.5}}),
            row({{"TIPO", "A"}, {"FAMILIA", "F1"}, {"GRUPO", "G1"}, {"PRODUTO", "P2"}, {"PESO", 2.5}}),
            row({{"TIPO", "A"}, {"FAMILIA", "F1"}, {"GRUPO", "G2"}, {"PRODUTO", "P3"}, {"PESO", 10.0}}),
            row({{"TIPO", "A"}, {"FAMILIA", "F2"}, {"GRUPO", "G3"}, {"PRODUTO", "P4"}, {"PESO", 100.0}}),
            row({{"TIPO", "B"}, {"FAMILIA", "F3"}, {"GRUPO", "G4"}, {"PRODUTO", "P5"}, {"PESO", 1000.0}}),
            row({{"TIPO", "B"}, {"FAMILIA", "F3"}, {"GRUPO", "G4"}, {"PRODUTO", "P6"}, {"PESO", 0.25}}),
        });
        report.setPipeline(&pipeline);
        addLabel(report.pageHeader(), QStringLiteral("Cabeçalho"));
        report.pageHeader().setHeight(8);
        auto& page =
            report.pageFooter().add<SystemVariable>(QString(), SystemVariable::Kind::PageNumberOfCount);
        page.setGeometry(QRectF(150, 0, 40, 5));
        report.pageFooter().setHeight(6);

        const char* fields[] = {"TIPO", "FAMILIA", "GRUPO"};
        const char* ends[] = {"fim T", "fim F", "fim G"};
        for (int level = 0; level < 3; ++level) {
            Group& group = report.addGroup(QString::fromLatin1(fields[level]));
            // Only the family, the middle level, starts a new page.
            group.setNewPage(level == 1);
            group.header().setHeight(6);
            addField(group.header(), group.field(), 10 * level);
            // The level is captured by value, because the loop variable is gone when the handler
            // runs during generate().
            group.header().setBeforePrint([this, level] { ++headerCalls[level]; });
            group.footer().setHeight(6);
            addLabel(group.footer(), QString::fromLatin1(ends[level]));
            addSum(group.footer(), QStringLiteral("PESO"), &group, 60);
            group.footer().setBeforePrint([this, level] { ++footerCalls[level]; });
        }
        // The innermost footer also shows a field: it must be the group's last row.
        addField(report.groups()[2]->footer(), QStringLiteral("PRODUTO"), 110);

        report.detail().setHeight(6);
        addField(report.detail(), QStringLiteral("PRODUTO"), 30);
        addField(report.detail(), QStringLiteral("PESO"), 60, QStringLiteral("#,0.000;-#,0.000"));
        report.detail().setBeforePrint([this] { ++detailCalls; });

        report.summary().setHeight(6);
        addLabel(report.summary(), QStringLiteral("Total geral"));
        addSum(report.summary(), QStringLiteral("PESO"), nullptr, 60);
    }

    MemoryPipeline pipeline;
    Report report;
    int headerCalls[3] = {};
    int footerCalls[3] = {};
    int detailCalls = 0;
};

TEST_F(GroupedReport, printsHeadersDetailsAndFootersInOrderWithSumsPerLevel)
{
    const Document document = report.generate();
    // The sums: 1.5 + 2.5 = 4 for G1, plus 10 from G2 makes 14 for F1, plus 100 from F2 makes 114
    // for type A; type B adds 1000.25, giving 1114.25. The product after a group's sum comes from
    // its last row: P2 for G1, although it is P3 that shows the group has ended.
    const QStringList expected = {
        "A", "F1", "G1", "P1", "1,500", "P2", "2,500", "fim G", "4,000", "P2", "G2", "P3", "10,000", "fim G",
        "10,000", "P3", "fim F", "14,000",
        // New family, new page: the open process type's header is printed again first.
        "A", "F2", "G3", "P4", "100,000", "fim G", "100,000", "P4", "fim F", "100,000", "fim T", "114,000",
        // The new process type's first family asks for a new page: it goes before the process type's header.
        "B", "F3", "G4", "P5", "1.000,000", "P6", "0,250", "fim G", "1.000,250", "P6", "fim F", "1.000,250",
        "fim T", "1.000,250", "Total geral", "1.114,250"};
    EXPECT_EQ(allTexts(document, {QStringLiteral("Cabeçalho")}), expected);

    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(document.pageOf("F1"), 0);
    EXPECT_EQ(document.pageOf("F2"), 1);
    EXPECT_EQ(document.pageOf("B"), 2);
    // The page bands frame the rest: header first, page number last, and page 1 already shows the
    // final count.
    for (int page = 0; page < 3; ++page) {
        const QStringList texts = document.pages[page].texts();
        EXPECT_EQ(texts.first(), "Cabeçalho");
        EXPECT_EQ(texts.last(), QStringLiteral("Página %1 de 3").arg(page + 1));
    }
}

TEST_F(GroupedReport, handlersRunOncePerPrintedInstanceAlsoForReprintedHeaders)
{
    report.generate();
    // The rows hold two types, three families and four groups. The header of type A is printed on
    // two pages, yet its handler runs once for it, so level 0 counts 2 and not 3.
    EXPECT_EQ(headerCalls[0], 2);
    EXPECT_EQ(headerCalls[1], 3);
    EXPECT_EQ(headerCalls[2], 4);
    EXPECT_EQ(footerCalls[0], 2);
    EXPECT_EQ(footerCalls[1], 3);
    EXPECT_EQ(footerCalls[2], 4);
    EXPECT_EQ(detailCalls, 6);
}

TEST_F(GroupedReport, sumsStartAgainOnEveryRun)
{
    report.generate();
    // The second run must read the rows from the first one again and clear the sums; without the
    // clearing the total would be 2.228,500.
    const Document second = report.generate();
    EXPECT_EQ(allTexts(second).last(), "1.114,250");
}

TEST_F(GroupedReport, hiddenBandsAndChangedTextsFollowTheHandlers)
{
    // Like a slaughter-line group shown only when the run splits by line: a handler hides the band.
    report.groups()[2]->header().setBeforePrint([this] { report.groups()[2]->header().setVisible(false); });
    // The summary's label was added before its sum in SetUp(), so front() is a Label and the cast
    // holds.
    auto* total = static_cast<Label*>(report.summary().components().front().get());
    // The handler changes the text while the label is being printed, and the new text must be the
    // one that appears.
    total->setOnPrint([total] { total->setText(QStringLiteral("Total Rendimento")); });
    const QStringList texts = allTexts(report.generate(), {QStringLiteral("Cabeçalho")});
    // G1 is the first group, so hiding the band from its own handler must work for that same
    // instance.
    EXPECT_FALSE(texts.contains("G1"));
    EXPECT_TRUE(texts.contains("Total Rendimento"));
    EXPECT_FALSE(texts.contains("Total geral"));
}

TEST_F(GroupedReport, aHandlerErrorStopsTheRunAndTheNextRunWorks)
{
    bool fail = true;
    // The error passes through generate() to the caller. The same report then runs again, and its
    // three pages show that the stopped run did not spoil the next one.
    report.detail().setBeforePrint([&] {
        if (fail)
            throw ReportError(QStringLiteral("falhou"));
    });
    EXPECT_THROW(report.generate(), ReportError);
    fail = false;
    EXPECT_EQ(report.generate().pageCount(), 3);
}

TEST(Report, unknownFieldIsAnError)
{
    MemoryPipeline pipeline({row({{"A", 1}})});
    Report report;
    report.setPipeline(&pipeline);
    addField(report.detail(), QStringLiteral("B"), 0);
    // The only row has field A, so the lookup of B must throw rather than print an empty text.
    EXPECT_THROW(report.generate(), ReportError);
}

TEST(Report, noRowsGivesOnePageWithTitleSummaryAndPageBands)
{
    MemoryPipeline pipeline;
    Report report;
    report.setPipeline(&pipeline);
    addLabel(report.pageHeader(), QStringLiteral("Título do Relatório"));
    addLabel(report.titleBand(), QStringLiteral("título"));
    // There is no field X to read, but without rows the detail is not printed and its field raises
    // no error.
    addField(report.detail(), QStringLiteral("X"), 0);
    addLabel(report.summary(), QStringLiteral("resumo"));
    addLabel(report.pageFooter(), QStringLiteral("Emissão:"));
    const Document document = report.generate();
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.pages[0].texts(),
              QStringList({"Título do Relatório", "título", "resumo", "Emissão:"}));
}

/// 50 mm rows: five fit a page between 10 mm margins; a running total kept by the detail's handler.
TEST(Report, aBandMovedToTheNextPageRunsItsHandlerOnce)
{
    QList<QVariantMap> rows;
    for (int i = 1; i <= 12; ++i)
        rows.append(row({{"N", i}}));
    MemoryPipeline pipeline(rows);
    Report report;
    report.setPipeline(&pipeline);
    report.detail().setHeight(50);
    addField(report.detail(), QStringLiteral("N"), 0);
    int calls = 0;
    int total = 0;
    report.detail().setBeforePrint([&] {
        ++calls;
        total += pipeline.value(QStringLiteral("N")).toInt();
    });
    auto& count = report.pageFooter().add<SystemVariable>(QString(), SystemVariable::Kind::PageCount);
    count.setGeometry(QRectF(0, 0, 20, 5));
    report.pageFooter().setHeight(5);

    // The footer leaves 277 - 5 = 272 mm, room for five rows of 50 mm, so twelve rows fill pages
    // of 5, 5 and 2.
    const Document document = report.generate();
    EXPECT_EQ(calls, 12);
    // 1 + 2 + ... + 12 = 78. Rows 6 and 11 move to a new page; calling the handler again for them
    // would give 14 calls and a total of 95.
    EXPECT_EQ(total, 78);
    ASSERT_EQ(document.pageCount(), 3);
    EXPECT_EQ(document.pageOf("5"), 0);
    EXPECT_EQ(document.pageOf("6"), 1);
    EXPECT_DOUBLE_EQ(topOf(document, "6"), 10);
    EXPECT_EQ(document.pages[2].texts().last(), "3");
}

// A4 portrait between 10 mm margins: 277 mm. Whatever cannot fit an empty page would print below the
// paper, and every band after it too: the run fails instead of giving pages without their data.
TEST(Report, aBandThatCannotFitAnEmptyPageIsAnError)
{
    const struct {
        const char* what;
        double pageHeader;
        double detail;
        bool fits;
    } cases[] = {
        {"a detail as high as the page", 0, 277, true},
        {"a detail taller than the page", 10, 280, false},
        {"a page header that leaves no room for the detail", 275, 5, false},
    };
    // In the first case each of the two rows fills a page exactly, which gives 2 pages. In the
    // last one the header leaves 277 - 275 = 2 mm, less than the 5 mm detail needs, though that
    // detail alone would fit.
    for (const auto& c : cases) {
        MemoryPipeline pipeline({row({{"N", 1}}), row({{"N", 2}})});
        Report report;
        report.setPipeline(&pipeline);
        report.pageHeader().setHeight(c.pageHeader);
        report.detail().setHeight(c.detail);
        addField(report.detail(), QStringLiteral("N"), 0);
        if (c.fits)
            EXPECT_EQ(report.generate().pageCount(), 2) << c.what;
        else
            EXPECT_THROW(report.generate(), ReportError) << c.what;
    }
}

struct KeepCase {
    bool keepTogether;
    // The page, counted from 0, where the second group's header must land.
    int headerPage;
};

class KeepTogether : public ::testing::TestWithParam<KeepCase> {};

/// The first group fills 260 of 277 mm; the second (header and five rows, 60 mm) does not fit the rest.
TEST_P(KeepTogether, movesAGroupThatDoesNotFitTheRestOfThePage)
{
    QList<QVariantMap> rows;
    for (int i = 0; i < 25; ++i)
        rows.append(row({{"G", "K1"}, {"N", i}}));
    // Numbered from 100, so that no text is shared with the first group's 0 to 24.
    for (int i = 0; i < 5; ++i)
        rows.append(row({{"G", "K2"}, {"N", 100 + i}}));
    MemoryPipeline pipeline(rows);
    Report report;
    report.setPipeline(&pipeline);
    Group& group = report.addGroup(QStringLiteral("G"));
    group.setKeepTogether(GetParam().keepTogether);
    group.header().setHeight(10);
    addField(group.header(), QStringLiteral("G"), 0);
    int headers = 0;
    group.header().setBeforePrint([&] { ++headers; });
    report.detail().setHeight(10);
    addField(report.detail(), QStringLiteral("N"), 50);

    const Document document = report.generate();
    // After 260 mm, 17 are left: enough for the 10 mm header but not for a row under it. Without
    // keep-together the header therefore stays on page 0 while row 100 goes to page 1; with it,
    // both go to page 1.
    EXPECT_EQ(document.pageOf("K2"), GetParam().headerPage);
    EXPECT_EQ(document.pageOf("100"), 1);
    // Moving a group to the next page must not run its header's handler again.
    EXPECT_EQ(headers, 2);
}

INSTANTIATE_TEST_SUITE_P(Groups, KeepTogether, ::testing::Values(KeepCase{true, 1}, KeepCase{false, 0}));

class ReprintHeader : public ::testing::TestWithParam<bool> {};

TEST_P(ReprintHeader, printsTheHeaderAgainOnLaterPagesOnlyWhenAsked)
{
    QList<QVariantMap> rows;
    // Header and 40 rows take 410 mm: 26 rows fit under the header on page 0, and the other 14 fit
    // on page 1 with or without a second header.
    for (int i = 0; i < 40; ++i)
        rows.append(row({{"G", "Grupo"}, {"N", i}}));
    MemoryPipeline pipeline(rows);
    Report report;
    report.setPipeline(&pipeline);
    Group& group = report.addGroup(QStringLiteral("G"));
    group.setReprintHeader(GetParam());
    group.header().setHeight(10);
    addField(group.header(), QStringLiteral("G"), 0);
    int headers = 0;
    group.header().setBeforePrint([&] { ++headers; });
    report.detail().setHeight(10);
    addField(report.detail(), QStringLiteral("N"), 50);

    const Document document = report.generate();
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pages[1].texts().contains("Grupo"), GetParam());
    // The count is 1 even when the header is on both pages: a reprint does not call the handler.
    EXPECT_EQ(headers, 1);
}

INSTANTIATE_TEST_SUITE_P(Groups, ReprintHeader, ::testing::Bool());

TEST(Report, aStretchingMemoGrowsItsBandAndPushesTheNextRowDown)
{
    const QString longText = QStringLiteral("descrição longa do erro de contabilização ").repeated(6);
    MemoryPipeline pipeline(
        {row({{"N", "1"}, {"DESCRICAO", longText}}), row({{"N", "2"}, {"DESCRICAO", "curta"}})});
    Report report;
    report.setPipeline(&pipeline);
    report.detail().setHeight(5);
    addField(report.detail(), QStringLiteral("N"), 0);
    report.detail().add<Memo>(QString(), QStringLiteral("DESCRICAO")).setGeometry(QRectF(20, 0, 60, 5));

    const Document document = report.generate();
    const Page& page = document.pages[0];
    double memoBottom = 0;
    int memoLines = 0;
    // Memo runs start at 10 + 20 = 30 mm and the N field at 10, so the limit of 25 separates them;
    // "curta" belongs to the second row.
    for (const PageItem& item : page.items)
        if (const auto* run = std::get_if<TextRun>(&item);
            run && run->rect.left() > 25 && run->text != "curta") {
            ++memoLines;
            memoBottom = std::max(memoBottom, run->rect.bottom());
            EXPECT_LE(metrics::textWidth(run->font, run->text), 60.0 + 1e-9) << run->text.toStdString();
        }
    EXPECT_GT(memoLines, 2);
    // The second row starts where the last memo line ends, so the band grew by what the text needs
    // and no more.
    EXPECT_NEAR(topOf(document, "2"), memoBottom, 1e-6);
    // Each line is a run of its own, so the lines are joined with spaces first; finding the word
    // six times shows that wrapping neither lost nor split it.
    EXPECT_EQ(page.texts().join(u' ').simplified().count(QStringLiteral("contabilização")), 6);
}

/// A group footer holds a sub-report whose rows the group header re-opens for each group.
TEST(SubReports, aSubReportInAGroupFooterPrintsTheRowsOfItsGroup)
{
    MemoryPipeline pipeline({row({{"ID", 1}}), row({{"ID", 2}})});
    const QList<QVariantMap> children = {row({{"ID", 1}, {"NOME", "um-a"}}),
                                         row({{"ID", 1}, {"NOME", "um-b"}}),
                                         row({{"ID", 2}, {"NOME", "dois-a"}})};
    MemoryPipeline childPipeline;
    Report report;
    report.setPipeline(&pipeline);
    Group& group = report.addGroup(QStringLiteral("ID"));
    group.header().setHeight(5);
    addField(group.header(), QStringLiteral("ID"), 0);
    int reopened = 0;
    // Runs before the group's footer is printed, so the sub-report there finds just the child rows
    // with this group's ID.
    group.header().setBeforePrint([&] {
        ++reopened;
        QList<QVariantMap> rows;
        for (const QVariantMap& child : children)
            if (child.value("ID") == pipeline.value(QStringLiteral("ID")))
                rows.append(child);
        childPipeline.setRows(rows);
    });
    group.footer().setHeight(20);
    addLabel(group.footer(), QStringLiteral("itens"));
    auto& sub = group.footer().add<SubReport>(QStringLiteral("sub"));
    sub.setGeometry(QRectF(10, 6, 100, 5));
    addLabel(group.footer(), QStringLiteral("fim"), 0, 14);
    Report& child = sub.report();
    child.setPipeline(&childPipeline);
    child.detail().setHeight(4);
    addField(child.detail(), QStringLiteral("NOME"), 0);
    child.summary().setHeight(4);
    // Prints 2 for the first group and 1 for the second, so the count starts again each time the
    // sub-report runs.
    auto& count = child.summary().add<DBCalc>(QString(), QStringLiteral("NOME"), DBCalc::Kind::Count);
    count.setGeometry(QRectF(0, 0, 20, 4));

    const Document document = report.generate();
    EXPECT_EQ(allTexts(document),
              QStringList({"1", "itens", "um-a", "um-b", "2", "fim", "2", "itens", "dois-a", "1", "fim"}));
    EXPECT_EQ(reopened, 2);
    // Child items sit at the sub-report's left; what follows it moves down by the room it took.
    const TextRun* name = findRun(document.pages[0], "um-a");
    ASSERT_NE(name, nullptr);
    EXPECT_DOUBLE_EQ(name->rect.left(), 10 + 10);
    // Margin 10, group header 5 and the sub-report's top 6 make 21, so the outer detail band,
    // which has no fields, takes no room.
    EXPECT_NEAR(topOf(document, "um-a"), 10 + 5 + 6, 1e-9);
}

struct SubReportCase {
    const char* name;
    bool returnsVisible;
    // Both positions are in millimetres from the top of the summary band.
    double cutsTop;
    double afterTop;
};

class SharedPlace : public ::testing::TestWithParam<SubReportCase> {};

/// Like a block footer: a returns list above two cuts sub-reports that share one place, only one visible.
TEST_P(SharedPlace, onlyVisibleSubReportsTakeRoomAndPushWhatFollows)
{
    MemoryPipeline returns({row({{"R", "r1"}}), row({{"R", "r2"}}), row({{"R", "r3"}})});
    MemoryPipeline cuts({row({{"C", "c1"}}), row({{"C", "c2"}})});
    MemoryPipeline contracts({row({{"C", "k1"}})});
    Report report;
    Band& band = report.summary();
    band.setHeight(25);
    addLabel(band, QStringLiteral("Total Geral"));
    // Returns the sub-report so that the caller can hide it once it is set up. The pipeline is
    // passed on by address, so it must outlive the report.
    auto addSub = [&](const char* name, MemoryPipeline& pipeline, const char* field,
                      double top) -> SubReport& {
        auto& sub = band.add<SubReport>(QString::fromLatin1(name));
        sub.setGeometry(QRectF(0, top, 100, 5));
        sub.report().setPipeline(&pipeline);
        sub.report().detail().setHeight(5);
        addField(sub.report().detail(), QString::fromLatin1(field), 0);
        return sub;
    };
    addSub("ppSubReport3", returns, "R", 5).setVisible(GetParam().returnsVisible);
    addSub("ppSubReport1", cuts, "C", 12);
    addSub("ppSubReport2", contracts, "C", 12).setVisible(false);
    addLabel(band, QStringLiteral("depois"), 0, 20);

    const Document document = report.generate();
    const double top = 10;
    // With returns, 5 + 3 * 5 = 20 plus the 2 mm gap puts the cuts at 22; they end at 32, and 3 mm
    // more gives 35. Without returns the cuts stay at 12, end at 22, and the label comes at 25.
    // The hidden contracts at the same place add nothing.
    EXPECT_NEAR(topOf(document, "c1"), top + GetParam().cutsTop, 1e-9);
    EXPECT_NEAR(topOf(document, "c2"), top + GetParam().cutsTop + 5, 1e-9);
    EXPECT_NEAR(topOf(document, "depois"), top + GetParam().afterTop, 1e-9);
    EXPECT_EQ(document.pageOf("k1"), -1);
    EXPECT_EQ(document.pageOf("r1") == 0, GetParam().returnsVisible);
}

// The lambda at the end gives each test its name suffix, which must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    SubReports, SharedPlace,
    // Returns: 3 rows of 5 mm from 5 mm, then the design's 2 mm gap; "depois" keeps its 3 mm under the cuts.
    ::testing::Values(SubReportCase{"returns", true, 22, 35}, SubReportCase{"noReturns", false, 12, 25}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

class BlobImage : public ::testing::TestWithParam<const char*> {};

TEST_P(BlobImage, printsAPictureReadFromABlobField)
{
    QImage picture(8, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray blob;
    QBuffer buffer(&blob);
    buffer.open(QIODevice::WriteOnly);
    // The picture is encoded in memory and the Image component gets only the bytes, so the format
    // must be recognised from them.
    ASSERT_TRUE(picture.save(&buffer, GetParam()));
    MemoryPipeline pipeline({row({{"LOGOTIPO", blob}})});
    Report report;
    report.setPipeline(&pipeline);
    auto& image = report.detail().add<Image>();
    image.setField(QStringLiteral("LOGOTIPO"));
    image.setGeometry(QRectF(0, 0, 40, 20));
    auto& checked = report.detail().add<CheckBox>();
    checked.setChecked(true);
    checked.setGeometry(QRectF(50, 0, 4, 4));

    // Copied, because the Document is a temporary that is gone after this line.
    const Page page = report.generate().pages.at(0);
    // The image was added before the check box, so it is the page's first item.
    const auto* item = std::get_if<ImageItem>(&page.items.at(0));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->image.size(), QSize(8, 4));
    EXPECT_EQ(item->rect, QRectF(10, 10, 40, 20));
    // A checked box: its square and the two strokes of the cross.
    EXPECT_EQ(page.items.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Formats, BlobImage, ::testing::Values("BMP", "PNG", "JPEG"));

TEST(Fonts, missingWindowsFamiliesFallBackToLiberation)
{
    EXPECT_EQ(resolveFontFamily(QStringLiteral("Arial")), "Liberation Sans");
    EXPECT_EQ(resolveFontFamily(QStringLiteral("Tahoma")), "Liberation Sans");
    // An unknown name gets a different substitute from Arial and Tahoma, which share one.
    EXPECT_EQ(resolveFontFamily(QStringLiteral("Fonte Inexistente")), "DejaVu Sans");
}

} // namespace
