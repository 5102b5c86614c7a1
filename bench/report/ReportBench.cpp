// Generates a three-level grouped report of 5,000, 10,000 and 20,000 rows and writes it to PDF,
// printing the times (generation should stay under 2 s for 20,000 rows and grow linearly).
#include <chrono>
#include <cstdio>

#include <QApplication>
#include <QTemporaryDir>

#include "report/MemoryPipeline.h"
#include "report/PdfWriter.h"
#include "report/Report.h"
#include "report/TextComponents.h"

using namespace report;

namespace {

// Integer division makes the keys nest and arrive already in order, so each group is one unbroken
// run of rows. Row 12345 gets TIPO 2, FAMILIA 24 and GRUPO 493; 20,000 rows make 4, 40 and 800
// groups.
QList<QVariantMap> makeRows(int count)
{
    QList<QVariantMap> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append(QVariantMap{{"TIPO", i / 5000},
                                {"FAMILIA", i / 500},
                                {"GRUPO", i / 25},
                                {"PRODUTO", QStringLiteral("Produto %1").arg(i)},
                                {"PECAS", i % 37},
                                {"PESO", i * 1.125}});
    return rows;
}

// The text takes the band's height as it is at this moment, so the band's height has to be set
// before its texts are added, as build does.
void addText(Band& band, TextComponent& text, double left, double width)
{
    text.setGeometry(QRectF(left, 0, width, band.height()));
    text.setFont(Font{QStringLiteral("Arial"), 7});
}

void addColumns(Band& band)
{
    auto& product = band.add<DBText>(QString(), QStringLiteral("PRODUTO"));
    addText(band, product, 10, 60);
    for (auto [field, left, format] :
         {std::tuple{"PECAS", 80.0, "0,;-0,"}, std::tuple{"PESO", 120.0, "#,0.000;-#,0.000"}}) {
        auto& value = band.add<DBText>(QString(), QString::fromLatin1(field));
        addText(band, value, left, 30);
        value.setAlignment(Qt::AlignRight);
        value.setDisplayFormat(QString::fromLatin1(format));
    }
}

// The sums sit at the same left edges, 80 and 120, as the values in addColumns, so each total
// falls under its column. Each one is tied to the given group: in the footer of a GRUPO it covers
// 25 rows, in that of a FAMILIA 500.
void addSums(Band& band, const Group* group)
{
    for (auto [field, left] : {std::pair{"PECAS", 80.0}, std::pair{"PESO", 120.0}}) {
        auto& sum = band.add<DBCalc>(QString(), QString::fromLatin1(field));
        addText(band, sum, left, 30);
        sum.setAlignment(Qt::AlignRight);
        sum.setResetGroup(group);
        sum.setDisplayFormat(QStringLiteral("#,0.000;-#,0.000"));
    }
}

void build(Report& report)
{
    report.pageHeader().setHeight(10);
    auto& title = report.pageHeader().add<Label>(QString(), QStringLiteral("Rendimento Desossa"));
    addText(report.pageHeader(), title, 0, 100);
    report.pageFooter().setHeight(6);
    // The page count is known only once the last page has been laid out, so generate has to settle
    // this text late.
    auto& page = report.pageFooter().add<SystemVariable>(QString(), SystemVariable::Kind::PageNumberOfCount);
    addText(report.pageFooter(), page, 120, 60);
    // Ordered from the widest key to the narrowest, matching the nesting that makeRows gives the
    // rows.
    for (const char* field : {"TIPO", "FAMILIA", "GRUPO"}) {
        Group& group = report.addGroup(QString::fromLatin1(field));
        group.header().setHeight(5);
        auto& key = group.header().add<DBText>(QString(), group.field());
        addText(group.header(), key, 0, 40);
        group.footer().setHeight(5);
        addSums(group.footer(), &group);
    }
    report.detail().setHeight(5.5);
    addColumns(report.detail());
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    std::printf("%8s %7s %14s %10s\n", "rows", "pages", "generate (s)", "PDF (s)");
    for (int count : {5000, 10000, 20000}) {
        // Declared before the report, which is given its address, so that it is destroyed after
        // the report. A new pipeline and report for each size keep one run's state out of the
        // next.
        MemoryPipeline pipeline(makeRows(count));
        Report report;
        report.setPipeline(&pipeline);
        build(report);
        // The clock starts after the rows and the layout are built, so only the generation is
        // timed.
        auto start = std::chrono::steady_clock::now();
        const Document document = report.generate();
        const double generation = secondsSince(start);
        start = std::chrono::steady_clock::now();
        // Each size writes over the same file, which goes away with the temporary directory.
        writePdf(document, dir.filePath(QStringLiteral("bench.pdf")));
        std::printf("%8d %7d %14.3f %10.3f\n", count, document.pageCount(), generation, secondsSince(start));
    }
    return 0;
}
