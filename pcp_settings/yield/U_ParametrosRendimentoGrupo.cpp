/*
 * Edits one yield group in place through the dataset it shares with the family window, so values
 * typed here land directly in that window's current record. Each show reopens the composition
 * queries for the group, then runs the same handlers that the radio groups run on a click, so that
 * panels and enabled controls match the record. Typed codes are resolved when their control is
 * left, and a code picked in a search goes through the same exit handler. Handlers that write to
 * the group first test that it is being edited, so browsing changes nothing.
 */
#include "U_ParametrosRendimentoGrupo.h"

#include <utility>

#include <QStyle>
#include <QToolButton>

#include "C_PesquisaGlobal5.h"
#include "U_ComandosDiretos.h"
#include "U_ORVEN.h"
#include "U_ParametroRendimentoGrupoDetalhe.h"
#include "U_ParametrosRendimentoComum.h"
#include "U_ParametrosRendimentoGrupoSQL.h"
#include "db/Errors.h"
#include "ui/FieldText.h"
#include "ui/Focus.h"
#include "ui/Keys.h"

TF_ParametrosRendimentoGrupo* F_ParametrosRendimentoGrupo = nullptr;

namespace SQL = U_ParametrosRendimentoGrupoSQL;

TF_ParametrosRendimentoGrupo::TF_ParametrosRendimentoGrupo(QWidget* owner, db::DataSource& DS_Grupos,
                                                           db::DataSource& DS_Familia)
    : TF_DetailGrid5(owner)
    , grupos_(DS_Grupos)
    , familia_(DS_Familia)
{
    setObjectName(QStringLiteral("F_ParametrosRendimentoGrupo"));
    setWindowTitle(QStringLiteral("Detalhes do Grupo"));
    Ui::TF_ParametrosRendimentoGrupo::setupUi(ClientArea);
    resize(560, 470);
    // Binds the controls to the caller's source, so this window holds no copy of the group's
    // values.
    ui::bindDataControls(ClientArea, &DS_Grupos);
    FirstTabField = DBEdit1;
    for (QToolButton* pesquisa : {btnTpMov, btnProduto})
        pesquisa->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));

    useDataBase(Q_ComposicaoGrupo, SQL::Q_ComposicaoGrupo());
    Q_ComposicaoGrupo.setCachedUpdates(true);
    Upd_ComposicaoGrupo.setStatements(SQL::ComposicaoGrupo());
    Q_ComposicaoGrupo.setUpdateObject(&Upd_ComposicaoGrupo);
    DS_ComposicaoGrupo.setDataSet(&Q_ComposicaoGrupo);
    useDataBase(Q_ComposicaoGrupoOnLine, SQL::Q_ComposicaoGrupoOnLine());
    Q_ComposicaoGrupoOnLine.setReadOnly(true);
    DS_ComposicaoGrupoOnLine.setDataSet(&Q_ComposicaoGrupoOnLine);

    // These hooks run this class's own versions, which is why FormCreate and FormShow call the
    // base ones themselves.
    onCreate = [this] { FormCreate(); };
    onDestroy = [this] { FormDestroy(); };
    onShow = [this] { FormShow(); };
    Q_ComposicaoGrupo.afterInsert = [this](db::DataSet& DataSet) { Q_ComposicaoGrupoAfterInsert(DataSet); };
    ui::connect(btnTpMov, &QToolButton::clicked, this, &TF_ParametrosRendimentoGrupo::btnTpMovClick);
    ui::connect(btnProduto, &QToolButton::clicked, this, &TF_ParametrosRendimentoGrupo::btnProdutoClick);
    ui::setOnKeyDown(dbTpMov, [this](int& Key) { dbTpMovKeyDown(Key); });
    ui::setOnKeyDown(edtProduto, [this](int& Key) { edtProdutoKeyDown(Key); });
    ui::setOnExit(dbTpMov, [this] { dbTpMovExit(); });
    ui::setOnExit(edtProduto, [this] { edtProdutoExit(); });
    ui::setOnExit(dbRendimentoPadrao, [this] { dbRendimentoPadraoExit(); });
    // The reference yield shares the standard yield's exit handler, so leaving either sends the
    // focus the same way.
    ui::setOnExit(edtReferencia, [this] { dbRendimentoPadraoExit(); });
    ui::connect(rgApuracaoRend, &ui::DbRadioGroup::itemClicked, this,
                &TF_ParametrosRendimentoGrupo::rgApuracaoRendPropertiesEditValueChanged);
    ui::connect(cxDBRadioGroup1, &ui::DbRadioGroup::itemClicked, this,
                &TF_ParametrosRendimentoGrupo::cxDBRadioGroup1Click);
}

// MainTable is dereferenced without a test, so it must be set before any handler runs.
db::DataSet& TF_ParametrosRendimentoGrupo::grupo() const
{
    return *MainTable;
}

bool TF_ParametrosRendimentoGrupo::editando() const
{
    return MainTable->editing();
}

void TF_ParametrosRendimentoGrupo::FormCreate()
{
    TF_DetailGrid5::FormCreate();
    // The dialog gets the composition rows and the group source by reference, so both must outlive
    // it; FormDestroy deletes it.
    composicao_ = ui::create<TF_ParametroRendimentoGrupoDetalhe>(this, DS_ComposicaoGrupo, grupos_);
    ui::setInstance(F_ParametroRendimentoGrupoDetalhe, composicao_);
}

void TF_ParametrosRendimentoGrupo::FormDestroy()
{
    // The member is already null when the deletion starts, so a second call would delete nothing.
    delete std::exchange(composicao_, nullptr);
}

void TF_ParametrosRendimentoGrupo::FormShow()
{
    TF_DetailGrid5::FormShow();
    // A choice belongs to the group it was made for.
    tpMovEscolhido_.esquece();
    produtoEscolhido_.esquece();
    // Text that is no number leaves the code null, just like a blank field. This flag is what lets
    // dbTpMovExit tell the two apart.
    ui::readAsCode(grupo().fieldByName(QStringLiteral("CODIGO_TIPO_MOVIMENTACAO")),
                   [this](bool naoNumero) { tpMovNaoNumero_ = naoNumero; });
    // Both queries must be closed and opened again to take the new group's id; otherwise they
    // would keep the rows of the group shown before.
    for (db::Query* consulta : {&Q_ComposicaoGrupo, &Q_ComposicaoGrupoOnLine}) {
        consulta->close();
        consulta->paramByName(QStringLiteral("id_grupo"))
            .setValue(grupo().fieldByName(QStringLiteral("ID_GRUPO")).value());
        consulta->open();
    }
    // Moving to another group is no click, so the handlers are called by hand to set the panels
    // for the record now shown.
    rgApuracaoRendPropertiesEditValueChanged();
    HabilitaEdicaoGrupo();
    cxDBRadioGroup1Click();
}

void TF_ParametrosRendimentoGrupo::HabilitaEdicaoGrupo()
{
    // An id above 0 marks a mirror copy: with 0 the group counts as its own and stays open, with
    // 57 it is locked.
    const bool propria = grupo().fieldByName(QStringLiteral("ID_GRUPO_ESPELHO")).asFloat() <= 0;
    B_Novo->setEnabled(propria && !NO_Insert);
    for (QWidget* controle :
         std::initializer_list<QWidget*>{DBEdit1, DBEdit2, DBEdit4, cxDBRadioGroup1, cxDBRadioGroup2,
                                         rgApuracaoRend, edtProduto, btnProduto, dbTpMov, btnTpMov})
        controle->setEnabled(propria);
    // Outside the loop because these two stay open in a mirror copy as well.
    edtMetaAproveitamento->setEnabled(true);
    dbRendimentoPadrao->setEnabled(true);
}

void TF_ParametrosRendimentoGrupo::rgApuracaoRendPropertiesEditValueChanged()
{
    const QString metodo = grupo().fieldByName(QStringLiteral("APURACAO_RENDIMENTO")).asString();
    // The panels are set before the editing test, so they are right for a record that is merely
    // viewed. 'M' shows the movement type, 'R' or 'D' the product, and another value hides both.
    pnlTipoMovimentacao->setVisible(metodo == QLatin1String("M"));
    pnlProduto->setVisible(metodo == QLatin1String("R") || metodo == QLatin1String("D"));
    if (!editando())
        return;
    if (metodo == QLatin1String("R") || metodo == QLatin1String("D")) {
        U_ParametrosRendimentoComum::Esvazia(grupo(), {"CODIGO_TIPO_MOVIMENTACAO"});
    } else {
        if (metodo == QLatin1String("M"))
            ui::focusIfPossible(dbTpMov);
        U_ParametrosRendimentoComum::Esvazia(grupo(), {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO"});
    }
}

void TF_ParametrosRendimentoGrupo::cxDBRadioGroup1Click()
{
    // Both conditions must hold: type 'P' in a family with criterion 'E' shows the panel, while
    // 'P' with another criterion, or another type with 'E', hides it and empties the value during
    // an edit.
    const bool referencia =
        grupo().fieldByName(QStringLiteral("TIPO_GRUPO")).asString() == QLatin1String("P") &&
        familia_.dataSet()->fieldByName(QStringLiteral("CRITERIO_APURACAO")).asString() == QLatin1String("E");
    pnlRendimentoReferencia->setVisible(referencia);
    if (!referencia && editando())
        U_ParametrosRendimentoComum::Esvazia(grupo(), {"RENDIMENTO_REFERENCIA"});
}

void TF_ParametrosRendimentoGrupo::btnTpMovClick()
{
    ui::focusIfPossible(dbTpMov);
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(SQL::PesquisaTipoMovimentacao(), 1, 1, 1, pgWordSearch);
    // A null result means nothing was chosen, and the code already in the field stays.
    if (escolhido.isNull())
        return;
    // The exit handler is passed along so that a chosen code is looked up and described exactly as
    // a typed one.
    tpMovEscolhido_.escreve(grupo().fieldByName(QStringLiteral("CODIGO_TIPO_MOVIMENTACAO")), escolhido,
                            [this] { dbTpMovExit(); });
}

void TF_ParametrosRendimentoGrupo::dbTpMovKeyDown(int& Key)
{
    // A click on a disabled button does nothing, so F3 starts no search while the group is locked.
    if (Key == Qt::Key_F3 && btnTpMov->isVisible())
        btnTpMov->click();
}

void TF_ParametrosRendimentoGrupo::dbTpMovExit()
{
    if (!editando())
        return;
    const db::Field& codigo = grupo().fieldByName(QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"));
    db::Field& descricao = grupo().fieldByName(QStringLiteral("DESCRICAO_MOVIMENTACAO"));
    // Typed text that is no number names no movement type.
    const bool naoNumero = std::exchange(tpMovNaoNumero_, false) && codigo.isNull();
    // A blank code is valid and just drops the description. The flag was reset as it was read, so
    // bad text is reported once, and it is ignored if the code has been filled since.
    if (codigo.isNull() && !naoNumero) {
        descricao.clear();
        return;
    }
    // Text such as "abc" skips the lookup and gives a null description, as does a number with no
    // match; both then reach the warning. The code itself is not emptied here, unlike the
    // product's.
    descricao.setValue(
        naoNumero ? QVariant()
                  : tpMovEscolhido_.busca(codigo, QStringLiteral("ORVEN_MAT.TIPO_MOVIMENTACAO"),
                                          QStringLiteral("DESCRICAO"),
                                          QStringLiteral("CODIGO_TIPO_MOVIMENTACAO"), {}, codigo.value()));
    if (descricao.isNull())
        U_ParametrosRendimentoComum::Advertencia(QStringLiteral("Movimentação não encontrada!"));
}

void TF_ParametrosRendimentoGrupo::btnProdutoClick()
{
    ui::focusIfPossible(edtProduto);
    const QVariant escolhido = F_PesquisaGlobal5->Open(SQL::PesquisaProduto(), 1, 2, 1, pgWordSearch);
    if (escolhido.isNull())
        return;
    produtoEscolhido_.escreve(grupo().fieldByName(QStringLiteral("CODIGO_PRODUTO")), escolhido,
                              [this] { edtProdutoExit(); });
}

void TF_ParametrosRendimentoGrupo::edtProdutoKeyDown(int& Key)
{
    if (Key == Qt::Key_F3 && pnlProduto->isVisible())
        btnProdutoClick();
}

void TF_ParametrosRendimentoGrupo::edtProdutoExit()
{
    if (!editando())
        return;
    const db::Field& produto = grupo().fieldByName(QStringLiteral("CODIGO_PRODUTO"));
    const QVariant codigo = produto.value();
    // Both lookups go through the remembered choice with the same code, and differ just in the
    // column they fetch.
    const auto busca = [&](const char* campo) {
        return produtoEscolhido_.busca(produto, QStringLiteral("ORVEN_VEN.PRODUTO"),
                                       QString::fromLatin1(campo), QStringLiteral("CODIGO_PRODUTO"), {},
                                       codigo);
    };
    const QVariant descricao = codigo.isNull() ? QVariant() : busca("DESCRICAO");
    const bool desconhecido = !codigo.isNull() && descricao.isNull();
    if (desconhecido || codigo.isNull()) {
        // The fields are emptied before the refusal, because Recusa aborts and nothing after it
        // would run. A blank code gets the same emptying without a message, so no description or
        // sequence number outlives its product.
        U_ParametrosRendimentoComum::Esvazia(grupo(),
                                             {"CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "SEQUENCIAL_PRODUTO"});
        if (desconhecido)
            U_ParametrosRendimentoComum::Recusa(QStringLiteral("Produto não Cadastrado no Sistema!"),
                                                ui::MsgDlgType::Warning, edtProduto);
        return;
    }
    grupo().fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).setValue(descricao);
    grupo().fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(busca("SEQUENCIAL_PRODUTO"));
}

// The product panel is hidden for 'M', so the jump is made just where the product can take the
// focus.
void TF_ParametrosRendimentoGrupo::dbRendimentoPadraoExit()
{
    ui::focusIfPossible(edtProduto);
}

void TF_ParametrosRendimentoGrupo::Q_ComposicaoGrupoAfterInsert(db::DataSet& DataSet)
{
    // The key is drawn from the sequence and the row tied to the current group at insertion, so a
    // new row has both before it is posted.
    DataSet.fieldByName(QStringLiteral("ID_COMPOSICAO_GRUPO"))
        .setValue(ProximoSequencial(QStringLiteral("ORVEN_PCP.SQ_COMPOSICAO_GRUPO")));
    DataSet.fieldByName(QStringLiteral("ID_GRUPO"))
        .setValue(grupo().fieldByName(QStringLiteral("ID_GRUPO")).value());
}
