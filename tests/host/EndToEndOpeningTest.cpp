#include <chrono>
#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using namespace endtoend;

const QStringList listas{QStringLiteral("Ex_F_ParametroPCP"), QStringLiteral("Ex_F_ParametrosRendimento")};
const QStringList relatorios{QStringLiteral("Ex_F_RRendimentoDesossa"),
                             QStringLiteral("Ex_F_RRendimentoDesossaRetornoMP")};

// A window closed as it opens ("&Sair" as the first step, taken while a list window's show still lets pending
// events run, before it reads the rights and the rows; Alt+F4 on the list) ends the run with status 0,
// whether the host closes the windows at the end (--quit) or not, a list shown modelessly too: nothing waits
// on a window nobody sees.
TEST(EndToEndOpening, AWindowClosedAsItOpensEndsTheRun)
{
    struct Case {
        QString exportName;
        QStringList arguments;
    };
    const QString sair = QStringLiteral("click B_Sair");
    const QString altF4 = QStringLiteral("key DBGrid1 Alt+F4");
    const QString quit = QStringLiteral("--quit");
    const QString run = QStringLiteral("--run");
    std::vector<Case> cases;
    for (const QString& exportName : listas + relatorios)
        for (const QStringList& options : {QStringList{}, QStringList{quit}})
            cases.push_back({exportName, options + QStringList{run, sair}});
    for (const QString& exportName : listas) {
        for (const QStringList& options : {QStringList{}, QStringList{quit}})
            cases.push_back({exportName, options + QStringList{run, altF4}});
        cases.push_back({exportName, {QStringLiteral("--modeless"), run, sair}});
    }

    demoCopy();
    // All at once, under one deadline well inside the program's time limit: a run that hangs is killed and
    // fails here, naming its arguments, however many do.
    const QDeadlineTimer deadline(std::chrono::seconds(75));
    std::vector<std::unique_ptr<QProcess>> runs;
    for (const Case& c : cases) {
        runs.push_back(std::make_unique<QProcess>());
        launch(*runs.back(), c.exportName, c.arguments);
    }
    for (std::size_t i = 0; i < cases.size(); ++i) {
        QString errors;
        EXPECT_EQ(finish(*runs[i], errors, deadline), 0)
            << qPrintable(cases[i].exportName) << " " << qPrintable(cases[i].arguments.join(QLatin1Char(' ')))
            << "\n"
            << qPrintable(errors);
    }
}

} // namespace
