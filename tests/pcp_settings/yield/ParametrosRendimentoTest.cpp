/*
 * Drives the family list and the family window through their own widgets against a PostgreSQL test
 * database, then checks the messages shown, whether the window closed and what the tables hold.
 * The case tables repeat one path: set up rows or rights, refresh the list, and let abre run a
 * lambda while the window is open. What can be seen only then is copied to locals and asserted
 * after abre returns. The list and the window are both checked through familia(), whose state
 * tells a finished save from a refused one. The concurrency tests add a second connection that
 * writes between the window's read and its save.
 */
#include <thread>

#include <QCheckBox>
#include <QRadioButton>

#include "FamiliaFixture.h"

namespace {

using Detalhe = TF_ParametrosRendimentoDetalhe;

// These texts are compared whole with what the window showed, so a single changed character on
// either side fails the cases that use them.
const QString EspelhoSemCodigo =
    QStringLiteral("Atenção! É necessário informar o Código da Família Espelho. Por favor verifique.");
const QString EspelhoDesmarcado = QStringLiteral("Atenção! Foi desmarcado a opção de Família Espelho. Os "
                                                 "grupos e produtos serão excluídos. Deseja continuar?");
const QString EspelhoAlterado = QStringLiteral(
    "Atenção! A Família Espelho foi alterada. Os grupos e produtos serão excluídos e inseridos "
    "novamente com os dados da nova família espelho. Deseja continuar?");
const QString GruposProprios = QStringLiteral("Atenção! Para esta Familia já possuem grupos informados, é "
                                              "necessário apagar os mesmos para utilizar o espelho.");
const QString Inativacao =
    QStringLiteral("Atenção! Todos os grupos desta família serão inativados. Deseja continuar?");
const QString CriterioComEstrutura =
    QStringLiteral("Atenção! Não é permitido alterar o Critério de Apuração, pois "
                   "o grupo possui estrutura de corte cadastrada!");
const QString CodigoEmUso =
    QStringLiteral("Atenção! Família já cadastrada no Sistema, informe um outro código.");

using ParametrosRendimento = FamiliaFixture;

// One case of the save rules: a family opened (0 for a new one), changed, saved with "&Grava" and the
// messages answered in turn; then what the database holds.
struct Regra {
    const char* caso;
    int familia;
    // Runs in the open window before the answers are installed, so a message raised here would not
    // be among the recorded ones.
    std::function<void(Detalhe&, db::DataSet&)> altera;
    // One button caption for each expected message, in the order they appear and with the mnemonic
    // "&". Empty where the save must ask nothing.
    QStringList respostas;
    QStringList mensagens;
    // Compared with whether the window closed. When the window stays open, the editing state and
    // the mirror tick are checked as well.
    bool gravada;
    bool espelhoMarcado; ///< "Família Espelho" after the save, when the window stays open
    // Has to give a single value, since it is compared as one text with esperado. Several rows are
    // therefore folded with string_agg, and a null that matters is turned into '-'.
    const char* consulta;
    const char* esperado;
};

// Passing {} as the code gives an invalid QVariant; the case without a code relies on that being
// stored as null.
void novaFamilia(db::DataSet& f, const QVariant& codigo)
{
    f.fieldByName("CODIGO_FAMILIA").setValue(codigo);
    f.fieldByName("DESCRICAO").setValue("NOVA");
}

TEST_F(ParametrosRendimento, SaveRules)
{
    // A click toggles, so the same lambda ticks the mirror of family 2, which has none, and clears
    // that of family 3, which mirrors family 1.
    const auto marcaEspelho = [](Detalhe& d, db::DataSet&) { d.ckbFamiliaEspelho->click(); };
    // The expected values rest on the rows of familias.sql. Family 1, for example, is active and
    // its groups read "1,0": "0,0" after the save shows that the first group was switched off too,
    // while "1:1,0" after "&Não" shows family and groups untouched.
    const Regra regras[] = {
        {"a new family with the mirror ticked and no code",
         0,
         [](Detalhe& d, db::DataSet& f) {
             novaFamilia(f, 70);
             d.ckbFamiliaEspelho->click();
         },
         {"OK"},
         {EspelhoSemCodigo},
         false,
         true,
         "select count(*) from orven_pcp.familia where codigo_familia = 70",
         "0"},
        {"an edited family with the mirror ticked and no code",
         2,
         marcaEspelho,
         {"OK"},
         {EspelhoSemCodigo},
         false,
         true,
         "select count(*) from orven_pcp.familia where id_familia_espelho is not null",
         "1"},
        {"a mirror code that names no family",
         2,
         [](Detalhe& d, db::DataSet& f) {
             // The code 999 matches no family and must be answered like a missing code. The id
             // stays null in the database, which the query shows as "-".
             d.ckbFamiliaEspelho->click();
             f.fieldByName("CODIGO_FAMILIA_ESPELHO").setValue(999);
         },
         {"OK"},
         {EspelhoSemCodigo},
         false,
         true,
         "select coalesce(id_familia_espelho::text, '-') from orven_pcp.familia where id_familia = 2",
         "-"},
        {"the mirror cleared, No ticks it again",
         3,
         marcaEspelho,
         {"&Não"},
         {EspelhoDesmarcado},
         false,
         true,
         "select id_familia_espelho from orven_pcp.familia where id_familia = 3",
         "1"},
        {"the mirror cleared, Yes saves without asking whether it changed",
         3,
         marcaEspelho,
         {"&Sim"},
         {EspelhoDesmarcado},
         true,
         false,
         "select coalesce(id_familia_espelho::text, '-') from orven_pcp.familia where id_familia = 3",
         "-"},
        {"the mirror changed while the family has groups of its own",
         3,
         [](Detalhe&, db::DataSet& f) {
             // Id and code are set together so that both name the same new mirror, family 2. Yes
             // to the first question does not settle the save: the family's own groups then refuse
             // it, and the stored mirror remains 1.
             f.fieldByName("ID_FAMILIA_ESPELHO").setValue(2);
             f.fieldByName("CODIGO_FAMILIA_ESPELHO").setValue(20);
         },
         {"&Sim", "OK"},
         {EspelhoAlterado, GruposProprios},
         false,
         true,
         "select id_familia_espelho from orven_pcp.familia where id_familia = 3",
         "1"},
        {"an inactive family inactivates every group",
         1,
         [](Detalhe& d, db::DataSet&) { d.ckbAtivo->click(); },
         {"&Sim"},
         {Inativacao},
         true,
         false,
         "select string_agg(ativo::text, ',' order by id_grupo) from orven_pcp.grupo where id_familia = 1",
         "0,0"},
        {"an inactive family, No changes nothing",
         1,
         [](Detalhe& d, db::DataSet&) { d.ckbAtivo->click(); },
         {"&Não"},
         {Inativacao},
         false,
         false,
         "select concat(f.ativo, ':', string_agg(g.ativo::text, ',' order by g.id_grupo)) from "
         "orven_pcp.familia f"
         " join orven_pcp.grupo g on g.id_familia = f.id_familia where f.id_familia = 1 group by f.ativo",
         "1:1,0"},
        {"the criterion of a family whose group has a cut structure",
         1,
         [](Detalhe&, db::DataSet& f) { f.fieldByName("CRITERIO_APURACAO").setValue("E"); },
         {"OK"},
         {CriterioComEstrutura},
         false,
         false,
         "select criterio_apuracao from orven_pcp.familia where id_familia = 1",
         "R"},
        {"the criterion of a family without cut structures",
         2,
         [](Detalhe&, db::DataSet& f) { f.fieldByName("CRITERIO_APURACAO").setValue("E"); },
         {},
         {},
         true,
         false,
         "select criterio_apuracao from orven_pcp.familia where id_familia = 2",
         "E"},
        {"the code of another family",
         0,
         [](Detalhe&, db::DataSet& f) { novaFamilia(f, 10); },
         {"OK"},
         {CodigoEmUso},
         false,
         false,
         "select count(*) from orven_pcp.familia where descricao = 'NOVA'",
         "0"},
        {"no code, as another family has none",
         0,
         [](Detalhe&, db::DataSet& f) { novaFamilia(f, {}); },
         {},
         {},
         true,
         false,
         "select count(*) from orven_pcp.familia where codigo_familia is null",
         "2"},
        {"a new inactive family is asked nothing",
         0,
         [](Detalhe&, db::DataSet& f) {
             // Unlike family 1, which is switched off while it has groups, this family is inactive
             // from its first save, so the question about inactivating groups must not appear.
             novaFamilia(f, 70);
             f.fieldByName("ATIVO").setValue(0);
         },
         {},
         {},
         true,
         false,
         "select ativo from orven_pcp.familia where codigo_familia = 70",
         "0"},
    };
    for (const Regra& regra : regras) {
        SCOPED_TRACE(regra.caso);
        // A case may have saved or changed groups, so each one starts from freshly loaded rows.
        // The list is searched again afterwards, or it would still work on rows read before the
        // reload.
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        lista->B_LocalizaClick();
        QStringList mostradas;
        bool fechou = false;
        bool emEdicao = false;
        bool marcado = false;
        abre(regra.familia, [&] {
            regra.altera(detalhe(), familia());
            // The answers have to be in place before the click: the messages are modal, so click()
            // returns only after they have been answered.
            testsupport::ModalAnswers mensagens(testsupport::pressButtons(regra.respostas));
            detalhe().B_Grava->click();
            mostradas = mensagens.texts();
            fechou = !detalhe().isVisible();
            // Any state but Browse counts as editing, which covers Insert for a new family as well
            // as Edit for an existing one.
            emEdicao = familia().state() != db::DataSetState::Browse;
            marcado = detalhe().ckbFamiliaEspelho->isChecked();
        });
        EXPECT_EQ(mostradas, regra.mensagens);
        EXPECT_EQ(fechou, regra.gravada);
        // The tick and the editing state matter only for a refused save. When the cleared mirror
        // is answered with "&Não", altera has unticked the box, so finding it ticked proves that
        // the window put it back.
        if (!fechou) {
            EXPECT_TRUE(emEdicao) << "a refused save keeps the family in editing";
            EXPECT_EQ(marcado, regra.espelhoMarcado);
        }
        EXPECT_EQ(texto(regra.consulta), regra.esperado);
        // Refusals must reach the user as the expected messages only; a database error reported
        // beside them fails the case.
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    }
}

// Two users on one family: the window's save keeps what another user saved meanwhile in another column; a
// save of a column that the other user changed meanwhile is refused, rolled back and left in editing.
TEST_F(ParametrosRendimento, ASaveKeepsAnotherUsersChangeAndNeverOvertakesIt)
{
    // In both cases the window writes a weight of 120. When the other user changes only the
    // description, the row ends with both changes, "DESOSSA TRASEIRA|120". When the other user
    // sets the weight to 110, the window's 120 is refused and the row keeps 110.
    const struct {
        const char* outro;
        bool mesmaColuna;
        const char* guardado; // description | average weight afterwards
    } casos[] = {
        {"descricao = 'DESOSSA TRASEIRA'", false, "DESOSSA TRASEIRA|120"},
        {"peso_medio = 110", true, "DESOSSA TRASEIRO|110"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.outro);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        lista->B_LocalizaClick();
        // The refused case compares the whole list of reported errors, so nothing from an earlier
        // turn may be left in it.
        reported.clear();
        bool fechou = false;
        bool emEdicao = false;
        abre(1, [&] {
            // The weight is typed, so the change passes through the control as a user's would.
            // selectAll makes 120 replace the shown weight instead of being added to its digits.
            detalhe().DBEdit4->setFocus();
            detalhe().DBEdit4->selectAll();
            QTest::keyClicks(detalhe().DBEdit4, QStringLiteral("120"));
            // The other user, on a connection of its own.
            testsupport::testDatabase().exec(
                QStringLiteral("UPDATE orven_pcp.familia SET %1 WHERE id_familia = 1")
                    .arg(c.outro)
                    .toStdString());
            // The other user's UPDATE has no open transaction around it and is already committed
            // here, while the window still holds the values it read before.
            detalhe().B_Grava->click();
            fechou = !detalhe().isVisible();
            emEdicao = familia().state() != db::DataSetState::Browse;
            if (!fechou) {
                // The user leaves to reopen it, dropping what the other user's change overtook.
                testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
                detalhe().B_Sair->click();
            }
        });
        EXPECT_EQ(
            committed(
                "select concat_ws('|', descricao, peso_medio) from orven_pcp.familia where id_familia = 1"),
            QString::fromUtf8(c.guardado));
        EXPECT_EQ(fechou, !c.mesmaColuna);
        if (c.mesmaColuna) {
            EXPECT_TRUE(emEdicao);
            EXPECT_EQ(reported, QStringList{db::RecordChanged::text(1)});
        } else {
            EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
        }
    }
}

// Two users saving new families with one code at the same moment: the database keeps one, and the other
// save gets the window's own message and stores nothing. The other user's insert is held uncommitted until
// this save waits for it, so that neither's check before saving can see the other.
TEST_F(ParametrosRendimento, TwoNewFamiliesWithOneCodeAtOnceKeepOne)
{
    // Needs a thread of its own because exec does not return until the DO block ends. The insert
    // holds code 78 inside an open transaction; the block then polls every 10 ms until a session
    // of this database waits for a lock, and COMMIT lets that session go on. The timeout keeps a
    // save that never waits from leaving the loop running for good.
    std::thread outro([] {
        testsupport::testDatabase().exec(
            "SET statement_timeout = '60s'; BEGIN;"
            " INSERT INTO orven_pcp.familia (id_familia, codigo_familia, descricao, ativo)"
            " VALUES (900, 78, 'DO OUTRO USUÁRIO', 1);"
            " DO $$ /* o outro usuário espera */ BEGIN"
            "   WHILE NOT EXISTS (SELECT 1 FROM pg_stat_activity"
            "                      WHERE wait_event_type = 'Lock' AND datname = current_database()) LOOP"
            "     PERFORM pg_sleep(0.01);"
            "   END LOOP; END $$;"
            " COMMIT");
    });
    // Finds the other connection by the comment written into its DO block. This query contains the
    // same words, so pg_backend_pid() is needed to keep it from counting itself.
    const auto esperando = [] {
        return committed("select count(*) from pg_stat_activity"
                         " where datname = current_database()"
                         "   and query like '%o outro usuário espera%' and state = 'active'"
                         "   and pid <> pg_backend_pid()") == QLatin1String("1");
    };
    // The window may not save before the other user's script is running; otherwise it could store
    // code 78 first and the roles would be swapped.
    ASSERT_TRUE(QTest::qWaitFor(esperando, 30000));
    QStringList mostradas;
    abre(0, [&] {
        novaFamilia(familia(), 78);
        {
            // The inner block removes these answers before the ones for leaving are installed, so
            // mostradas holds the messages of the save alone.
            testsupport::ModalAnswers mensagens(testsupport::pressButtons());
            // Blocks inside the database until the other transaction commits, and only then learns
            // that the code is taken.
            detalhe().B_Grava->click();
            mostradas = mensagens.texts();
        }
        testsupport::ModalAnswers pergunta(testsupport::pressButtons({QStringLiteral("&Não")}));
        detalhe().B_Sair->click();
    });
    // The other transaction has to be over before the table is read, and a std::thread that is
    // still joinable must not be destroyed.
    outro.join();
    EXPECT_EQ(mostradas, QStringList{CodigoEmUso});
    // Joins the names of all families with code 78, so a second one stored by the window would
    // show up as an extra name.
    EXPECT_EQ(committed("select string_agg(descricao, ',') from orven_pcp.familia where codigo_familia = 78"),
              QStringLiteral("DO OUTRO USUÁRIO"));
    EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
}

// Joins the codes in list order. A null code adds an empty entry, which is why a family without
// one appears as the trailing comma in "10,20,30,". The walk leaves the cursor on the last record.
QString codigos(db::DataSet& lista)
{
    QStringList codigos;
    for (lista.first(); !lista.eof(); lista.next())
        codigos << lista.fieldByName("CODIGO_FAMILIA").asString();
    return codigos.join(',');
}

TEST_F(ParametrosRendimento, ActiveOrInactiveFamilies)
{
    EXPECT_EQ(codigos(familia()), "10,20,30,") << "the family without a code last";
    lista->rgAtivoInativo->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(codigos(familia()), "40") << "a family whose ATIVO is null is in neither list";
    // codigos has left the cursor on the only inactive family, 40, so this reads that family's
    // process type.
    EXPECT_EQ(familia().fieldByName("DESC_TIPO_PROCESSO").asString(), "Desossa");
}

// Deleting family 2 with one thing hanging on it: refused and nothing deleted; with nothing, deleted.
TEST_F(ParametrosRendimento, DeletingAFamilyWithDependentsIsRefused)
{
    struct Dependente {
        // Also used as a key: the name "nothing" selects the expectations of a successful
        // deletion.
        const char* caso;
        const char* cria;
        // Shows that a refused deletion did not take the dependent row with it: the count must
        // still be 1. The case with no dependent simply selects 0.
        const char* conta;
    };
    // Each case hangs one row on family 2. The first two differ only in id_grupo_espelho: a group
    // copied from a mirror must block the deletion just as one of the family's own does, and must
    // not be cleared away silently.
    const Dependente dependentes[] = {
        {"a group of its own",
         "insert into orven_pcp.grupo (id_grupo, id_familia, codigo_grupo) values (10, 2, 21)",
         "select count(*) from orven_pcp.grupo where id_familia = 2"},
        {"a mirror copy of a group",
         "insert into orven_pcp.grupo (id_grupo, id_familia, codigo_grupo, id_grupo_espelho) values (10, 2, "
         "21, 1)",
         "select count(*) from orven_pcp.grupo where id_familia = 2"},
        {"a lot", "insert into orven_pcp.familia_lote values (10, 2, 2)",
         "select count(*) from orven_pcp.familia_lote where id_familia = 2"},
        {"a raw material", "insert into orven_pcp.familia_materia_prima values (10, 2, 7902)",
         "select count(*) from orven_pcp.familia_materia_prima where id_familia = 2"},
        {"a family that mirrors it",
         "update orven_pcp.familia set id_familia_espelho = 2 where id_familia = 6",
         "select count(*) from orven_pcp.familia where id_familia_espelho = 2"},
        {"nothing", "select 1", "select 0"},
    };
    for (const Dependente& dependente : dependentes) {
        SCOPED_TRACE(dependente.caso);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        library->exec(QString::fromUtf8(dependente.cria));
        // Emptied after the set-up statements, so that the later check for exactly one error
        // counts only what the deletion reported.
        reported.clear();
        lista->B_LocalizaClick();
        ASSERT_TRUE(familia().locate("ID_FAMILIA", {2}));
        testsupport::ModalAnswers pergunta(testsupport::pressButtons({"&Sim"}));
        lista->B_Exclui->click();
        // The question comes in refused cases too; the refusal follows the user's Yes and arrives
        // as a reported error, not as a second message.
        ASSERT_EQ(pergunta.texts(), QStringList{"Deseja excluir registro?"});
        const bool excluida = QString::fromUtf8(dependente.caso) == "nothing";
        EXPECT_EQ(texto("select count(*) from orven_pcp.familia where id_familia = 2"), excluida ? "0" : "1");
        EXPECT_EQ(texto(dependente.conta), excluida ? "0" : "1");
        // locate must fail only after a real deletion. After a refusal the row has to be in the
        // list still, or be back in it.
        EXPECT_EQ(familia().locate("ID_FAMILIA", {2}), !excluida) << "the list shows what the database holds";
        if (excluida) {
            EXPECT_TRUE(reported.isEmpty());
            continue;
        }
        ASSERT_EQ(reported.size(), 1);
        // Passes the reported text through the database function that words errors for the user.
        // This checks that the text still has a form the function recognises; binding it as a
        // parameter spares any quoting.
        db::Query mensagem;
        mensagem.setDatabase(&library->host);
        mensagem.sql() << "select pkg_erro.mensagem_erro(:texto)";
        mensagem.paramByName("texto").setAsString(reported.at(0));
        mensagem.open();
        EXPECT_EQ(mensagem.fields().first()->asString(),
                  "O registro não pode ser excluído: existem outros registros que dependem dele.");
    }
}

// What each right allows in the list and in the family's window; without the update right the window is
// read-only and none of its child actions writes.
TEST_F(ParametrosRendimento, Rights)
{
    struct Direito {
        // A value of 1 takes the right away.
        int noInsert, noUpdate, noDelete;
        // In order: B_Novo in the list, the window's two include buttons, its two delete buttons,
        // and whether the group grid can be edited.
        bool novo, inclui, exclui, grupos;
    };
    // Starting a new family depends on the insert right alone, so the last row keeps novo. The
    // child actions need the update right as well: without it inclui, exclui and grupos are all
    // false, although insert and delete are granted.
    const Direito direitos[] = {
        {0, 0, 0, true, true, true, true},
        {1, 0, 0, false, false, true, true},
        {0, 0, 1, true, true, false, true},
        {0, 1, 0, true, false, false, false},
    };
    for (const Direito& d : direitos) {
        SCOPED_TRACE(testing::Message() << d.noInsert << d.noUpdate << d.noDelete);
        library->setRights(d.noInsert, d.noUpdate, d.noDelete);
        // Called after setRights in each turn, so that the list and its buttons are shown under
        // the rights of this case.
        mostraLista();
        EXPECT_EQ(lista->B_Novo->isEnabled(), d.novo);
        abre(1, [&] {
            Detalhe& w = detalhe();
            EXPECT_EQ(w.SpeedButton18->isEnabled(), d.inclui);
            EXPECT_EQ(w.SpeedButton5->isEnabled(), d.inclui);
            EXPECT_EQ(w.SpeedButton20->isEnabled(), d.exclui);
            EXPECT_EQ(w.SpeedButton7->isEnabled(), d.exclui);
            EXPECT_EQ(w.grdMpGrp->isReadOnly(), !d.grupos);
            // A handler reached another way than its button acts only as the button may.
            testsupport::ModalAnswers nenhuma(testsupport::pressButtons({"&Sim"}));
            if (!d.inclui)
                w.SpeedButton18Click();
            if (!d.exclui)
                w.SpeedButton20Click();
            // "&Sim" is deliberately ready: a question asked by mistake would be confirmed, and
            // the count after the window closes could then reveal the change.
            EXPECT_TRUE(nenhuma.shown.empty());
        });
        // The fixture has one lot. None left would mean the delete handler ran, and two that the
        // include handler did.
        EXPECT_EQ(texto("select count(*) from orven_pcp.familia_lote"), "1");
    }
}

// "&Altera" on an empty list (a double click on "Inativos" with none) starts a family only where B_Novo may.
TEST_F(ParametrosRendimento, DoubleClickOnAnEmptyList)
{
    // Leaves five families: the four active ones and the one whose ATIVO is null, which this
    // condition does not match.
    library->exec("delete from orven_pcp.familia where ativo = 0");
    for (const int noInsert : {0, 1}) {
        SCOPED_TRACE(noInsert);
        library->setRights(noInsert, 0, 0);
        mostraLista();
        lista->rgAtivoInativo->findChildren<QRadioButton*>().at(1)->click();
        ASSERT_TRUE(familia().isEmpty());
        bool inserindo = false;
        // Runs only if the window opens. It notes the state first, then cancels the insert before
        // closing, so no pending record is left and the count stays at 5.
        testsupport::ModalAnswers janela([&](QWidget*) {
            inserindo = familia().state() == db::DataSetState::Insert;
            familia().cancel();
            detalhe().close();
        });
        lista->DBGrid1->onDblClick();
        // Without the insert right the double click must open no window at all, so the callback
        // never runs and inserindo stays false.
        EXPECT_EQ(janela.names(), noInsert ? QStringList{} : QStringList{"F_ParametrosRendimentoDetalhe"});
        EXPECT_EQ(inserindo, !noInsert);
        EXPECT_EQ(texto("select count(*) from orven_pcp.familia"), "5");
    }
}

} // namespace
