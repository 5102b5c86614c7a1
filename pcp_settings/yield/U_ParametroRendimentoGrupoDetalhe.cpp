/*
 * Edits one composition row in which a group and a product exclude each other. Each side is
 * described by a Lado value, so that one routine, saiDoLado, serves both: leaving a code field, or
 * picking a code in the search, looks up the key and the description, then locks and empties the
 * opposite side. The locks are set afresh when the window shows and when a new row starts. The row
 * itself lives in MainTable, while grupos_ only tells the group search which group is being
 * composed.
 */
#include "U_ParametroRendimentoGrupoDetalhe.h"

#include <QStyle>
#include <QToolButton>

#include "C_PesquisaGlobal5.h"
#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoGrupoSQL.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "ui/Colors.h"
#include "ui/Focus.h"
#include "ui/Keys.h"

TF_ParametroRendimentoGrupoDetalhe* F_ParametroRendimentoGrupoDetalhe = nullptr;

TF_ParametroRendimentoGrupoDetalhe::TF_ParametroRendimentoGrupoDetalhe(QWidget* owner,
                                                                       db::DataSource& DS_ComposicaoGrupo,
                                                                       db::DataSource& DS_Grupos)
    : TF_DetailGrid5(owner)
    , grupos_(DS_Grupos)
{
    setObjectName(QStringLiteral("F_ParametroRendimentoGrupoDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Composição Grupo"));
    Ui::TF_ParametroRendimentoGrupoDetalhe::setupUi(ClientArea);
    ui::bindDataControls(ClientArea, &DS_ComposicaoGrupo);
    FirstTabField = DBEdit1;
    for (QToolButton* pesquisa : {SpeedButton1, SpeedButton2})
        pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    onShow = [this] { FormShow(); };
    // The existing connection is dropped because B_NovoClick calls the base handler itself, after
    // unlocking both sides.
    QObject::disconnect(B_Novo, &QToolButton::clicked, this, nullptr);
    ui::connect(B_Novo, &QToolButton::clicked, this, &TF_ParametroRendimentoGrupoDetalhe::B_NovoClick);
    ui::connect(SpeedButton1, &QToolButton::clicked, this,
                &TF_ParametroRendimentoGrupoDetalhe::SpeedButton1Click);
    ui::connect(SpeedButton2, &QToolButton::clicked, this,
                &TF_ParametroRendimentoGrupoDetalhe::SpeedButton2Click);
    ui::setOnExit(DBEdit1, [this] { DBEdit1Exit(); });
    ui::setOnExit(DBEdit2, [this] { DBEdit2Exit(); });
    ui::setOnKeyDown(DBEdit1, [this](int& Key) { DBEdit1KeyDown(Key); });
    ui::setOnKeyDown(DBEdit2, [this](int& Key) { DBEdit2KeyDown(Key); });
}

db::DataSet& TF_ParametroRendimentoGrupoDetalhe::composicao() const
{
    return *MainTable;
}

TF_ParametroRendimentoGrupoDetalhe::Lado TF_ParametroRendimentoGrupoDetalhe::grupo() const
{
    // The values follow the order of Lado's fields. The key has two names here: what the table
    // calls ID_GRUPO is stored in the row as ID_GRUPO_FILHO.
    return {"CODIGO_GRUPO", "ID_GRUPO_FILHO", "DESCRICAO_GRUPO", "ORVEN_PCP.GRUPO",
            "ID_GRUPO",     DBEdit1,          SpeedButton1};
}

TF_ParametroRendimentoGrupoDetalhe::Lado TF_ParametroRendimentoGrupoDetalhe::produto() const
{
    // The code's name serves both as the row's field and as the lookup column of the table, so
    // CODIGO_PRODUTO has to exist under that name in both.
    return {"CODIGO_PRODUTO",    "SEQUENCIAL_PRODUTO", "DESCRICAO_PRODUTO",
            "ORVEN_VEN.PRODUTO", "SEQUENCIAL_PRODUTO", DBEdit2,
            SpeedButton2};
}

void TF_ParametroRendimentoGrupoDetalhe::trava(const Lado& lado, bool travado)
{
    lado.edit->setReadOnly(travado);
    ui::setControlColor(lado.edit, travado ? ui::ControlColor::ButtonFace : ui::ControlColor::Window);
    // The search button is locked with the edit because F3 calls its click handler directly, and
    // that handler tests this state.
    lado.pesquisa->setEnabled(!travado);
}

void TF_ParametroRendimentoGrupoDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    const bool editando = composicao().state() == db::DataSetState::Edit;
    const bool temGrupo = !composicao().fieldByName(QStringLiteral("CODIGO_GRUPO")).isNull();
    // At most one lock holds. A row in edit with a group code locks the product side; one without
    // a group code locks the group side, even if it names no product either. In any other state
    // both calls unlock.
    trava(produto(), editando && temGrupo);
    trava(grupo(), editando && !temGrupo);
}

void TF_ParametroRendimentoGrupoDetalhe::B_NovoClick()
{
    // The row handled before may have left one side locked, while a new row names neither yet.
    trava(grupo(), false);
    trava(produto(), false);
    TF_DetailGrid5::B_NovoClick();
}

void TF_ParametroRendimentoGrupoDetalhe::SpeedButton1Click()
{
    // F3 arrives here without passing through the button, so the lock has to be tested again.
    if (!SpeedButton1->isEnabled())
        return;
    // The id becomes part of the SQL text. An empty id is replaced by null, which keeps the
    // statement valid: a comparison with null matches nothing, so no group is filtered out.
    const QString idGrupo = grupos_.dataSet()->fieldByName(QStringLiteral("ID_GRUPO")).asDecimalText();
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        QStringLiteral("select g.codigo_grupo \"Código\", g.descricao \"Grupo\" from orven_pcp.grupo g"
                       " where not exists (select 1 from orven_pcp.composicao_grupo c"
                       " where c.id_grupo = %1 and c.id_grupo_filho = g.id_grupo)")
            .arg(idGrupo.isEmpty() ? QStringLiteral("null") : idGrupo),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    // The exit handler is handed over so that a picked code is described, and the other side
    // emptied, as after typing.
    grupoEscolhido_.escreve(composicao().fieldByName(QStringLiteral("CODIGO_GRUPO")), escolhido,
                            [this] { DBEdit1Exit(); });
}

void TF_ParametroRendimentoGrupoDetalhe::SpeedButton2Click()
{
    if (!SpeedButton2->isEnabled())
        return;
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(U_ParametrosRendimentoGrupoSQL::PesquisaProduto(), 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    produtoEscolhido_.escreve(composicao().fieldByName(QStringLiteral("CODIGO_PRODUTO")), escolhido,
                              [this] { DBEdit2Exit(); });
}

void TF_ParametroRendimentoGrupoDetalhe::DBEdit1Exit()
{
    saiDoLado(grupo(), produto(), grupoEscolhido_);
}

void TF_ParametroRendimentoGrupoDetalhe::DBEdit2Exit()
{
    saiDoLado(produto(), grupo(), produtoEscolhido_);
}

void TF_ParametroRendimentoGrupoDetalhe::DBEdit1KeyDown(int& Key)
{
    if (Key == Qt::Key_F3)
        SpeedButton1Click();
}

void TF_ParametroRendimentoGrupoDetalhe::DBEdit2KeyDown(int& Key)
{
    if (Key == Qt::Key_F3)
        SpeedButton2Click();
}

void TF_ParametroRendimentoGrupoDetalhe::saiDoLado(const Lado& este, const Lado& outro,
                                                   U_ComandosDiretos::Escolha& escolha)
{
    db::DataSet& linha = composicao();
    // Focus also leaves the field while a row is only being viewed, and that must not change it.
    if (!linha.editing())
        return;
    const db::Field& campoCodigo = linha.fieldByName(QString::fromLatin1(este.codigo));
    const QVariant codigo = campoCodigo.value();
    if (codigo.isNull()) {
        U_ParametrosRendimentoComum::Esvazia(linha, {este.chave, este.descricao, outro.descricao});
        trava(outro, false);
        return;
    }
    // Called once for each column wanted. For group code 12 it reads ID_GRUPO and then DESCRICAO
    // from ORVEN_PCP.GRUPO where CODIGO_GRUPO is 12.
    const auto busca = [&](const char* coluna) {
        return escolha.busca(campoCodigo, QString::fromLatin1(este.tabela), QString::fromLatin1(coluna),
                             QString::fromLatin1(este.codigo), {}, codigo);
    };
    linha.fieldByName(QString::fromLatin1(este.chave)).setValue(busca(este.colunaChave));
    linha.fieldByName(QString::fromLatin1(este.descricao)).setValue(busca("DESCRICAO"));
    trava(outro, true);
    // The other side is emptied last: if a lookup above throws, its values are still in the row.
    U_ParametrosRendimentoComum::Esvazia(linha, {outro.codigo, outro.descricao, outro.chave});
}
