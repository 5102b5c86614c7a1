#include "GrupoFixture.h"

namespace {

using Detalhe = TF_ParametrosRendimentoDetalhe;

const QString EspelhoDesmarcado =
    QStringLiteral("Atenção! Foi desmarcado a opção de Família Espelho. Os grupos e "
                   "produtos serão excluídos. Deseja continuar?");
const QString EspelhoAlterado = QStringLiteral(
    "Atenção! A Família Espelho foi alterada. Os grupos e produtos serão excluídos e inseridos "
    "novamente com os dados da nova família espelho. Deseja continuar?");
const QString GruposProprios = QStringLiteral("Atenção! Para esta Familia já possuem grupos informados, é "
                                              "necessário apagar os mesmos para utilizar o espelho.");

class ParametrosRendimentoEspelho : public GrupoFixture {
protected:
    /// The copies of a family as "code<source's code" (none when the source is gone), by code.
    static QString copias(int familia)
    {
        return texto(QStringLiteral("select string_agg(concat(c.codigo_grupo, '<', s.codigo_grupo), ' '"
                                    " order by c.codigo_grupo) from orven_pcp.grupo c"
                                    " left join orven_pcp.grupo s on s.id_grupo = c.id_grupo_espelho"
                                    " where c.id_familia = %1 and c.id_grupo_espelho > 0")
                         .arg(familia)
                         .toUtf8()
                         .constData());
    }
    /// What the copy of group `fonte` in family `familia` holds: its columns, its products with their
    /// yields and its cut structures with theirs.
    static QString copia(int familia, int fonte)
    {
        return texto(QStringLiteral(
                         "select concat_ws(' | ',"
                         " concat_ws(',', c.descricao, c.quantidade_pecas_cabeca, c.meta_aproveitamento,"
                         "   c.rendimento_padrao, c.apuracao_rendimento, c.sequencial_produto, c.tipo_grupo,"
                         "   c.rendimento_referencia, c.ativo),"
                         " (select string_agg(concat(e.sequencial_produto, ':', e.rendimento_padrao, '/',"
                         "   e.rendimento_reprocesso), ' ' order by e.sequencial_produto)"
                         "    from orven_pcp.grupo_espelho_produto e where e.id_grupo = c.id_grupo),"
                         " (select string_agg(concat(k.sequencial_produto, '>', k.id_grupo_estrutura, ':',"
                         "   coalesce(k.rendimento::text, '-')), ' ' order by k.sequencial_produto)"
                         "    from orven_pcp.estrutura_corte k where k.id_grupo = c.id_grupo))"
                         " from orven_pcp.grupo c where c.id_familia = %1 and c.id_grupo_espelho = %2")
                         .arg(familia)
                         .arg(fonte)
                         .toUtf8()
                         .constData());
    }
    /// The rows that copies own: products and cut structures.
    static QString linhasDasCopias()
    {
        return texto("select concat((select count(*) from orven_pcp.grupo_espelho_produto), '/',"
                     " (select count(*) from orven_pcp.estrutura_corte k join orven_pcp.grupo c"
                     "   on c.id_grupo = k.id_grupo where c.id_grupo_espelho is not null))");
    }
    static void gera(int familia, const char* espelho)
    {
        library->exec(QStringLiteral("select pkg_grupo.gerar_espelho_grupo_rendimento(%1, %2)")
                          .arg(familia)
                          .arg(QString::fromLatin1(espelho)));
    }
};

// Each mirroring family gets a copy of every group of the mirrored one, inactive ones too, with the
// source's columns, products and cut structures (the structures without their yields), under codes of
// its own.
TEST_F(ParametrosRendimentoEspelho, GeneratedCopies)
{
    EXPECT_EQ(copias(7), "111<11 112<12 113<13 114<14");
    EXPECT_EQ(copias(8), "211<11 212<12 213<13 214<14");
    EXPECT_EQ(copia(7, 1), "CORTES NOBRES,17.5,P,P,1 | 911:3.2/3 912:9.5/9 | 901>2:- 912>4:-");
    EXPECT_EQ(copia(8, 2), "RETALHOS,6.5,P,E,0");
    EXPECT_EQ(copia(7, 4), "SEBO E APARAS,7,R,913,S,1 | 913:7/7");
}

// A rebuild takes the source's structure and products and keeps what the copy has of its own: its
// targets, yields, active flag and the yields of the products it had.
TEST_F(ParametrosRendimentoEspelho, ARebuildKeepsTheCopysOwnValues)
{
    library->exec(
        "update orven_pcp.grupo set meta_aproveitamento = 90, rendimento_padrao = 40,"
        " rendimento_referencia = 30, ativo = 0 where id_familia = 7 and id_grupo_espelho = 1;"
        "update orven_pcp.grupo_espelho_produto set rendimento_padrao = 5, rendimento_reprocesso = 6"
        " where sequencial_produto = 912;"
        "update orven_pcp.grupo set descricao = 'NOBRES', quantidade_pecas_cabeca = 3,"
        " meta_aproveitamento = 50, rendimento_padrao = 18 where id_grupo = 1;"
        "update orven_ven.produto set id_grupo = null where sequencial_produto = 911;"
        "update orven_ven.produto set id_grupo = 1, rendimento_padrao = 4, rendimento_reprocesso = 3"
        " where sequencial_produto = 951");
    gera(7, "1");
    EXPECT_EQ(copia(7, 1), "NOBRES,3,90,40,P,P,30,0 | 912:5/6 951:4/3 | 901>2:- 912>4:-");
    EXPECT_EQ(copias(7), "111<11 112<12 113<13 114<14");
}

// Copy codes are unique over every family and share a whole part exactly when their sources do; they
// keep their offset while no other group holds a code that it gives.
TEST_F(ParametrosRendimentoEspelho, CopyCodes)
{
    struct Caso {
        const char* caso;
        const char* antes;
        const char* codigos;
    };
    const Caso casos[] = {
        {"a new subgroup", "select 1", "111<11 111.5<11.5 112<12 113<13 114<14"},
        {"a code taken elsewhere",
         "insert into orven_pcp.grupo (id_grupo, id_familia, codigo_grupo) values (51, 2, 111.5)",
         "311<11 311.5<11.5 312<12 313<13 314<14"},
        {"a source's code changed", "update orven_pcp.grupo set codigo_grupo = 16 where id_grupo = 6",
         "111<11 111.5<11.5 112<12 113<13 116<16"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        library->exec("insert into orven_pcp.grupo (id_grupo, id_familia, codigo_grupo, tipo_grupo)"
                      " values (50, 1, 11.5, 'P')");
        library->exec(QString::fromUtf8(caso.antes));
        gera(7, "1");
        EXPECT_EQ(copias(7), caso.codigos);
        gera(7, "1");
        EXPECT_EQ(copias(7), caso.codigos) << "a rebuild without changes keeps them";
        EXPECT_EQ(texto("select count(*) from orven_pcp.grupo c join orven_pcp.grupo o"
                        " on o.id_grupo <> c.id_grupo and trunc(o.codigo_grupo) = trunc(c.codigo_grupo)"
                        " where c.id_familia = 7 and o.id_familia = 7"),
                  "2")
            << "only the copies of 11 and 11.5 share a whole part";
    }
}

// A copy whose source is no longer a group of the mirrored family goes with what it owns; a family that
// mirrors none keeps no copy.
TEST_F(ParametrosRendimentoEspelho, CopiesOfGroupsThatAreGone)
{
    EXPECT_EQ(linhasDasCopias(), "6/4");
    library->exec("update orven_pcp.grupo set id_familia = 2 where id_grupo = 4");
    gera(7, "1");
    EXPECT_EQ(copias(7), "111<11 112<12 114<14");
    EXPECT_EQ(linhasDasCopias(), "5/4");
    gera(7, "null");
    EXPECT_EQ(copias(7), "");
    EXPECT_EQ(linhasDasCopias(), "3/2");
    EXPECT_EQ(copias(8), "211<11 212<12 213<13 214<14") << "the other family is not rebuilt";
}

// Saving a group rebuilds every family that mirrors its family, each on its own: one that fails is
// reported and left as it was, the others and the group are saved.
TEST_F(ParametrosRendimentoEspelho, SavingAGroupRebuildsTheMirroringFamilies)
{
    struct Caso {
        const char* caso;
        const char* antes;
        QStringList mensagens;
        const char* familia8;
    };
    const Caso casos[] = {
        {"every family rebuilt", "select 1", {}, "211<11 212<12 213<13 214<14 215<15"},
        {"one family failing",
         "create function recusa() returns trigger language plpgsql as $$"
         " begin raise exception 'cópia recusada'; end $$;"
         "create trigger recusa before insert on orven_pcp.grupo for each row"
         " when (new.id_familia = 8) execute function recusa()",
         {"Problemas ao eliminar o grupo!\ncópia recusada"},
         "211<11 212<12 213<13 214<14"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        library->exec(QString::fromUtf8(caso.antes));
        lista->B_LocalizaClick();
        QStringList mensagens;
        abreGrupos(1, 0, [&] {
            janelaGrupo(detalhe().SpeedButton1, [&](TF_ParametrosRendimentoGrupo& g) {
                grupo("CODIGO_GRUPO").setValue(15);
                grupo("DESCRICAO").setValue("NOVO");
                testsupport::ModalAnswers avisos(testsupport::pressButtons());
                g.B_Grava->click();
                mensagens = avisos.texts();
            });
        });
        EXPECT_EQ(mensagens, caso.mensagens);
        EXPECT_EQ(committed("select descricao from orven_pcp.grupo where codigo_grupo = 15"), "NOVO");
        EXPECT_EQ(copias(7), "111<11 112<12 113<13 114<14 115<15");
        EXPECT_EQ(copias(8), caso.familia8);
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    }
    library->exec("drop trigger recusa on orven_pcp.grupo; drop function recusa()");
}

// The mirror of a family removed or changed: after its question, the old copies go and the new mirror's
// come in the transaction that writes the family; No, or a refusal, leaves family and copies alone, and after
// No the window shows the mirror the family keeps, which the next "&Grava" stores as it was.
TEST_F(ParametrosRendimentoEspelho, AMirrorRemovedOrChanged)
{
    struct Caso {
        const char* caso;
        int familia;
        const char* codigo; ///< typed as the mirror's code and left; empty: the box cleared and saved
        QStringList respostas;
        QStringList mensagens;
        const char* espelho; ///< the mirrored family's id afterwards
        const char* copias;
        const char* mostrado; ///< after No: the box, the mirror's code and name the window shows
    };
    const char* espelhoDe10 = "ticked 10 DESOSSA TRASEIRO";
    const Caso casos[] = {
        {"the mirror cleared", 7, "", {"&Sim"}, {EspelhoDesmarcado}, "", "", ""},
        {"the clearing refused",
         7,
         "",
         {"&Não"},
         {EspelhoDesmarcado},
         "1",
         "111<11 112<12 113<13 114<14",
         espelhoDe10},
        {"the mirror changed", 7, "20", {"&Sim"}, {EspelhoAlterado}, "2", "221<21", ""},
        {"the change refused",
         7,
         "20",
         {"&Não"},
         {EspelhoAlterado},
         "1",
         "111<11 112<12 113<13 114<14",
         espelhoDe10},
        {"a family with groups of its own", 2, "10", {"OK"}, {GruposProprios}, "", "", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        lista->B_LocalizaClick();
        QStringList mensagens;
        QStringList grupos;
        QString mostrado;
        abre(caso.familia, [&] {
            Detalhe& d = detalhe();
            const auto espelhoMostrado = [&d] {
                return QStringList{d.ckbFamiliaEspelho->isChecked() ? "ticked" : "clear",
                                   d.edtFamiliaEspelho->text(), d.txtFamiliaEspelho->text()}
                    .join(' ');
            };
            testsupport::ModalAnswers perguntas(testsupport::pressButtons(caso.respostas));
            if (QString::fromLatin1(caso.codigo).isEmpty()) {
                d.ckbFamiliaEspelho->click();
                d.B_Grava->click();
                if (d.isVisible()) {
                    mostrado = espelhoMostrado();
                    d.B_Grava->click(); // nothing asked: the family as it was
                }
            } else {
                if (!d.ckbFamiliaEspelho->isChecked())
                    d.ckbFamiliaEspelho->click();
                d.edtFamiliaEspelho->setFocus();
                d.edtFamiliaEspelho->selectAll();
                QTest::keyClicks(d.edtFamiliaEspelho, QString::fromLatin1(caso.codigo));
                d.DBEdit2->setFocus();
                EXPECT_EQ(d.focusWidget(),
                          caso.respostas == QStringList{"&Sim"} ? d.DBEdit2 : d.edtFamiliaEspelho);
                if (caso.respostas == QStringList{"&Não"})
                    mostrado = espelhoMostrado();
                for (d.Q_Grupos.first(); !d.Q_Grupos.eof(); d.Q_Grupos.next())
                    grupos << d.Q_Grupos.fieldByName("CODIGO_GRUPO").asString();
                // What is left unsaved goes; what leaving the code wrote stays.
                campo("DESCRICAO").setValue("OUTRA");
                testsupport::ModalAnswers sair(testsupport::pressButtons({"&Não"}));
                d.B_Sair->click();
                EXPECT_EQ(sair.texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
            }
            mensagens = perguntas.texts();
        });
        EXPECT_EQ(mensagens, caso.mensagens);
        EXPECT_EQ(mostrado, QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(mostrado, QString::fromUtf8(caso.mostrado));
        EXPECT_EQ(
            committed(QStringLiteral("select id_familia_espelho from orven_pcp.familia where id_familia = %1")
                          .arg(caso.familia)
                          .toUtf8()
                          .constData()),
            caso.espelho);
        EXPECT_EQ(copias(caso.familia), caso.copias);
        if (QString::fromLatin1(caso.espelho) == "2") {
            EXPECT_EQ(grupos, QStringList{"221"}) << "the new copies listed at once";
        }
        EXPECT_NE(committed("select count(*) from orven_pcp.familia where descricao = 'OUTRA'"), "1");
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    }
}

// What holds a copy, as the refusal tells it: any row that names it but its own (its products, the cut
// structures it owns, its raw-material rows).
TEST_F(ParametrosRendimentoEspelho, WhatHoldsACopy)
{
    struct Caso {
        const char* uso; ///< %1: the copy 112
        const char* onde;
    };
    const Caso casos[] = {
        {"insert into orven_pcp.grupo_materia_prima values (60, %1, 901, 5);"
         "insert into orven_pcp.estrutura_corte values (60, %1, 951, 6, 1)",
         nullptr},
        {"update orven_ven.produto set id_grupo = %1 where sequencial_produto = 951",
         "como grupo do produto 951 - CARNE MOÍDA"},
        {"insert into orven_pcp.composicao_grupo values (60, 6, %1, null)",
         "na composição do grupo 14 - APARAS"},
        {"insert into orven_pcp.composicao_grupo values (60, %1, null, 951)",
         "na composição do grupo 112 - RETALHOS"},
        {"insert into orven_pcp.composicao_grupo_on_line values (60, 6, %1)",
         "na composição on-line do grupo 14 - APARAS"},
        {"insert into orven_pcp.meta_rendimento_ponderada values (%1, 5)", "na meta de rendimento ponderada"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.uso);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        const QString copia = texto("select id_grupo from orven_pcp.grupo where codigo_grupo = 112");
        library->exec(QString::fromUtf8(caso.uso).arg(copia));
        EXPECT_EQ(
            texto(QStringLiteral("select pkg_grupo.uso_grupos(array[%1])").arg(copia).toUtf8().constData()),
            caso.onde
                ? "O grupo 112 (cópia do grupo 12) da família 71 está em uso " + QString::fromUtf8(caso.onde)
                : QString());
    }
}

// After its question, a mirror removed or changed is refused while a row other than the copies' own names
// a copy: the message says which copy and what names it, and the family, its mirror and the copies stay as
// they were, the family in editing. A copy's own rows do not hold it: they go with the copy.
TEST_F(ParametrosRendimentoEspelho, AMirrorIsKeptWhileACopyIsInUse)
{
    const char* composicao =
        "insert into orven_pcp.familia_composicao_produto select 60, 952, id_grupo, 100, 5"
        " from orven_pcp.grupo where codigo_grupo = 112";
    const QString naComposicao = QStringLiteral(
        "Atenção! O grupo 112 (cópia do grupo 12) da família 71 está em uso na composição do produto 952 - "
        "HAMBÚRGUER. Remova esse uso antes de alterar a Família Espelho.");
    struct Caso {
        const char* caso;
        const char* uso;
        const char* codigo; ///< typed as the mirror's code and left; empty: the box cleared and saved
        QString recusa;     ///< empty: the mirror goes
    };
    const Caso casos[] = {
        {"a copy in a product's composition, the mirror cleared", composicao, "", naComposicao},
        {"a copy in a product's composition, the mirror changed", composicao, "20", naComposicao},
        {"a copy yielded by a cut structure",
         "insert into orven_pcp.estrutura_corte select 60, 6, 951, id_grupo, 1 from orven_pcp.grupo"
         " where codigo_grupo = 113",
         "",
         "Atenção! O grupo 113 (cópia do grupo 13) da família 71 está em uso na estrutura de corte do "
         "produto "
         "951 - CARNE MOÍDA no grupo 14. Remova esse uso antes de alterar a Família Espelho."},
        {"a copy that a family mirrors in turn",
         "insert into orven_pcp.familia (id_familia, codigo_familia, id_familia_espelho) values (9, 91, 7);"
         "select pkg_grupo.gerar_espelho_grupo_rendimento(9, 7)",
         "",
         "Atenção! O grupo 111 (cópia do grupo 11) da família 71 está em uso como origem do grupo 311 da "
         "família 91. Remova esse uso antes de alterar a Família Espelho."},
        {"a copy's own raw-material row",
         "insert into orven_pcp.grupo_materia_prima select 60, id_grupo, 901, 5 from orven_pcp.grupo"
         " where codigo_grupo = 111",
         "", ""},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.caso);
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/familias.sql");
        testsupport::testDatabase().execFile("tests/fixtures/rendimento/grupos.sql");
        library->exec(QString::fromUtf8(caso.uso));
        const QString antes = copias(7) + " | " + linhasDasCopias();
        lista->B_LocalizaClick();
        QStringList mensagens;
        bool editando = false;
        abre(7, [&] {
            Detalhe& d = detalhe();
            const bool alterado = !QString::fromLatin1(caso.codigo).isEmpty();
            {
                testsupport::ModalAnswers perguntas(testsupport::pressButtons({"&Sim", "OK"}));
                if (alterado) {
                    d.edtFamiliaEspelho->setFocus();
                    d.edtFamiliaEspelho->selectAll();
                    QTest::keyClicks(d.edtFamiliaEspelho, QString::fromLatin1(caso.codigo));
                    d.DBEdit2->setFocus();
                } else {
                    d.ckbFamiliaEspelho->click();
                    d.B_Grava->click();
                }
                mensagens = perguntas.texts();
            }
            editando = d.isVisible() && familia().state() == db::DataSetState::Edit;
            if (!editando)
                return;
            if (alterado) {
                EXPECT_EQ(d.focusWidget(), d.edtFamiliaEspelho) << "the refused code stays to be changed";
                d.edtFamiliaEspelho->selectAll();
                QTest::keyClicks(d.edtFamiliaEspelho, "10");
            }
            testsupport::ModalAnswers sair(testsupport::pressButtons({"&Não"}));
            d.B_Sair->click();
            EXPECT_EQ(sair.texts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
        });
        const QString pergunta =
            QString::fromLatin1(caso.codigo).isEmpty() ? EspelhoDesmarcado : EspelhoAlterado;
        const bool recusada = !caso.recusa.isEmpty();
        EXPECT_EQ(mensagens, (recusada ? QStringList{pergunta, caso.recusa} : QStringList{pergunta}));
        EXPECT_EQ(editando, recusada) << "a refused save keeps the family in editing";
        EXPECT_EQ(committed("select id_familia_espelho from orven_pcp.familia where id_familia = 7"),
                  recusada ? "1" : "");
        EXPECT_EQ(copias(7) + " | " + linhasDasCopias(), recusada ? antes : QString(" | 3/2"));
        EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
    }
}

// A new family that takes a mirror is written with its copies as soon as the mirror's code is left.
TEST_F(ParametrosRendimentoEspelho, ANewFamilyBecomesAMirror)
{
    QStringList grupos;
    abre(0, [&] {
        Detalhe& d = detalhe();
        campo("CODIGO_FAMILIA").setValue(95);
        campo("DESCRICAO").setValue("ESPELHO NOVO");
        d.ckbFamiliaEspelho->click();
        d.edtFamiliaEspelho->setFocus();
        QTest::keyClicks(d.edtFamiliaEspelho, "10");
        d.DBEdit2->setFocus();
        EXPECT_EQ(familia().state(), db::DataSetState::Edit) << "back into editing";
        for (d.Q_Grupos.first(); !d.Q_Grupos.eof(); d.Q_Grupos.next())
            grupos << d.Q_Grupos.fieldByName("CODIGO_GRUPO").asString();
        d.B_Sair->click();
    });
    EXPECT_EQ(grupos.size(), 3) << "the active copies";
    EXPECT_EQ(
        committed("select count(*) from orven_pcp.grupo c join orven_pcp.familia f"
                  " on f.id_familia = c.id_familia where f.codigo_familia = 95 and c.id_grupo_espelho > 0"),
        "4");
}

} // namespace
