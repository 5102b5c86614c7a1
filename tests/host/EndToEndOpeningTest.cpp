// The real pcp-host as a window opens and closes: the first steps wait until it has finished opening, Alt+F4
// closes it as a desktop does, and the launcher opens one window per Enter.
#include <chrono>
#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EndToEnd.h"

namespace {

using namespace endtoend;

const QStringList listas{QStringLiteral("Ex_F_ParametroPCP"), QStringLiteral("Ex_F_ParametrosRendimento")};
const QStringList relatorios{QStringLiteral("Ex_F_RRendimentoDesossa"),
                             QStringLiteral("Ex_F_RRendimentoDesossaRetornoMP")};

// The window an export opens: "Ex_F_ParametroPCP" opens F_Parametro, the others F_ plus their name.
QString janelaDe(const QString& exportName)
{
    return exportName == QLatin1String("Ex_F_ParametroPCP") ? QStringLiteral("F_Parametro")
                                                            : exportName.mid(3);
}

// A window closed by its first step ("&Sair", or Alt+F4 as a desktop's window manager takes it) ends the run
// with status 0, whether the host closes the windows at the end (--quit) or not, a list shown modelessly too:
// nothing waits on a window nobody sees, and a report window, which has no Alt+F4 of its own, closes too.
TEST(EndToEndOpening, AWindowClosedByItsFirstStepEndsTheRun)
{
    struct Case {
        QString exportName;
        QStringList arguments;
    };
    const QString quit = QStringLiteral("--quit");
    const QString run = QStringLiteral("--run");
    std::vector<Case> cases;
    for (const QString& exportName : listas + relatorios) {
        const QString altF4 = QStringLiteral("key %1 Alt+F4").arg(janelaDe(exportName));
        for (const QString& step : {QStringLiteral("click B_Sair"), altF4})
            for (const QStringList& options : {QStringList{}, QStringList{quit}})
                cases.push_back({exportName, options + QStringList{run, step}});
    }
    for (const QString& exportName : listas)
        cases.push_back({exportName, {QStringLiteral("--modeless"), run, QStringLiteral("click B_Sair")}});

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

// The filter opened by the first step, while the list window has just been put up, offers the list's fields:
// the step waits until the window has read its list. Three runs in a row each.
const QString abreFiltro =
    QStringLiteral("click B_Filtro; click DBNavigator1Insert; cell DBCtrlGrid1 Campo %1;"
                   " cell DBCtrlGrid1 Valor %2; click B_OK");

// The family list filtered by its description shows that family only, as its printed listing tells.
TEST(EndToEndOpening, TheFirstStepsFilterTheFamilyListByDescription)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = folder.filePath(QStringLiteral("familias.pdf"));
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        int exitCode = 0;
        QString errors;
        host({QStringLiteral("--run"),
              abreFiltro.arg(QStringLiteral("descricao"), QStringLiteral("\"DESOSSA DIANTEIRO\"")) +
                  QStringLiteral("; click B_Print; click B_Imprime"),
              QStringLiteral("--print-to"), pdf},
             exitCode, errors, QStringLiteral("Ex_F_ParametrosRendimento"));
        ASSERT_EQ(exitCode, 0) << qPrintable(errors);
        const QString listagem = run(QStringLiteral("pdftotext"),
                                     {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, exitCode, errors);
        ASSERT_EQ(exitCode, 0) << qPrintable(errors);
        EXPECT_TRUE(listagem.contains(QStringLiteral("DESOSSA DIANTEIRO"))) << qPrintable(listagem);
        for (const char* outra : {"DESOSSA TRASEIRO", "MIÚDOS BOVINOS", "ABATE BOVINOS"})
            EXPECT_FALSE(listagem.contains(QString::fromUtf8(outra))) << outra << "\n"
                                                                      << qPrintable(listagem);
    }
}

// The parameter list filtered by company 2 starts with company 2's row: the row changed is company 2's, and
// company 1's, the first of the whole list, is left as it was.
TEST(EndToEndOpening, TheFirstStepsFilterTheParameterListByCompany)
{
    const QString tara =
        QStringLiteral("SELECT string_agg(codigo_empresa || '=' || coalesce(tara_carretilha::text, '-'), ' '"
                       " ORDER BY codigo_empresa) FROM orven_pcp.parametros");
    const QString empresa1 = demoValue(tara).section(QLatin1Char(' '), 0, 0);
    for (int vez = 1; vez <= 3; ++vez) {
        SCOPED_TRACE(vez);
        parametros(abreFiltro.arg(QStringLiteral("codigo_empresa"), QStringLiteral("2")) +
                   QStringLiteral("; click B_Altera; set PageControl1 \"Pesagem Geral\"; set DBEdit25 3,%1;"
                                  " click B_Grava")
                       .arg(vez));
        EXPECT_EQ(demoValue(tara), empresa1 + QStringLiteral(" 2=3.%1").arg(vez));
    }
}

// Enter on the launcher's list opens the chosen window once, and so does a double click: each window closed,
// the launcher takes the next key. A second window opened by the same Enter would hold the next step behind
// it, and the run would fail.
TEST(EndToEndOpening, TheLauncherOpensOneWindowPerEnterOrDoubleClick)
{
    const QString fecha = QStringLiteral("key F_RRendimentoDesossa Alt+F4; ");
    int exitCode = 0;
    QString errors;
    run(QStringLiteral(PCP_HOST_PATH),
        {QStringLiteral("--db"), QString::fromStdString(demoCopy().conninfo()), QStringLiteral("--quit"),
         QStringLiteral("--run"),
         QStringLiteral("key exports Enter; ") + fecha + QStringLiteral("key exports Enter; ") + fecha +
             QStringLiteral("dblclick exports Ex_F_RRendimentoDesossa; ") + fecha +
             QStringLiteral("key exports Esc")},
        exitCode, errors);
    EXPECT_EQ(exitCode, 0) << qPrintable(errors);
}

} // namespace
