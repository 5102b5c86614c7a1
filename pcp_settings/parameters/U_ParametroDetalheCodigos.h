#pragma once

#include <memory>

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>

#include "U_ComandosDiretos.h"

class QToolButton;
class TF_ParametroDetalhe;
namespace Ui {
class TF_ParametroDetalhe;
}
namespace db {
class DataSet;
}
namespace ui {
class DbLineEdit;
}

// The code fields of "Detalhes Parâmetros Módulo Produção", one line each: the edit, its search button, the
// code column, the description column (a display column of the list's query), the search, its default
// operator, the exit rule, the operation the rule looks a movement type up with, and whether an existing row
// locks the field once it is set. The window declares, defines and connects its handlers from this list
// (`SpeedButton5Click`, `DBEdit5Exit`, `DBEdit5KeyDown`), the lookup unit builds its table from it.
// clang-format off
#define PARAMETRO_DETALHE_CODIGOS(X) \
    X(DBEdit5, SpeedButton5, DESOSSA, DESCRICAO_DESOSSA, Todos, Iniciado, A, Nenhuma, true) \
    X(DBEdit3, SpeedButton3, PRODUCAO, DESCRICAO_PRODUCAO, Todos, Iniciado, A, Nenhuma, true) \
    X(DBEdit22, b_PesagemProduto, ID_TIPO_MOVIM_PESAGEM_PRODUTO, DESCRICAO_PESAGEM_PRODUTO, Entrada, Contendo, C, Entrada, true) \
    X(DBEdit1, SpeedButton1, REPROCESSAMENTO_SAIDA, DESCRICAO_REPROCESSO_SAIDA, Saida, Iniciado, A, Nenhuma, true) \
    X(DBEdit10, SpeedButton10, REPROCESSAMENTO, DESCRICAO_REPROCESSO, Entrada, Iniciado, A, Nenhuma, true) \
    X(DBEdit6, SpeedButton12, RECLASSIFICACAO_SAIDA, DESCRICAO_RECLASSIF_SAIDA, Saida, Iniciado, A, Saida, true) \
    X(DBEdit2, SpeedButton6, RECLASSIFICACAO, DESCRICAO_RECLASSIF, Entrada, Iniciado, A, Entrada, true) \
    X(DBEdit23, SpeedButton24, RECEPCAO_ENTRADA, DESCRICAO_RECEPCAO_ENTRADA, Entrada, Contendo, B, Nenhuma, true) \
    X(DBEdit24, SpeedButton25, RECEPCAO_DEVOLUCAO, DESCRICAO_RECEPCAO_DEVOLUCAO, Entrada, Contendo, B, Nenhuma, true) \
    X(DBEdit30, SpeedButton26, RECEPCAO_ENTRADA_MATERIAL, DESCRICAO_RECEPCAO_MATERIAL, Entrada, Contendo, B, Nenhuma, true) \
    X(dbTransfExpRecepcao, btnTransfExpRecepcao, RECEPCAO_TRANSFERENCIA_EXP, DESCRICAO_RECEPCAO_TRANSF_EXP, Entrada, Contendo, B, Nenhuma, true) \
    X(DBEdit21, SpeedButton9, RECEPCAO_COMPRA_PRODUTOS, DESCRICAO_RECEPCAO_COMPRA, Entrada, Contendo, B, Nenhuma, true) \
    X(edtImportacaoProdutos, btnImportacaoProdutos, RECEPCAO_IMPORTACAO_PRODUTO, DESC_REC_IMPORTACAO_PRODUTO, Entrada, Contendo, B, Nenhuma, true) \
    X(edtRecepcaoCancelamentoNfe, btnRecepcaoCancelamentoNfe, RECEPCAO_CANCELAMENTO_NFE, DESCRICAO_RECEPCAO_CANCEL_NFE, Entrada, Contendo, B, Nenhuma, true) \
    X(DBEdit32, SpeedButton30, TIPO_MOV_QUARTEIO_ENTRADA, DESCRICAO_QUARTEIO_ENTRADA, Entrada, Contendo, A, Nenhuma, true) \
    X(DBEdit34, SpeedButton32, TIPO_MOV_QUARTEIO_SAIDA, DESCRICAO_QUARTEIO_SAIDA, Saida, Contendo, A, Nenhuma, true) \
    X(edtTipoMovimentoEntradaQuarteioAutomatico, btnTipoMovimentoEntradaQuarteioAutomatico, TP_MOV_QUARTEIO_AUTO_AJUSTE_E, DESC_TP_MOV_AJUSTE_QUARTEIO_E, Entrada, Contendo, A, Nenhuma, true) \
    X(edtTipoMovimentoSaidaQuarteioAutomatico, btnTipoMovimentoSaidaQuarteioAutomatico, TP_MOV_QUARTEIO_AUTO_AJUSTE_S, DESC_TP_MOV_AJUSTE_QUARTEIO_S, Saida, Contendo, A, Nenhuma, true) \
    X(DBEdit4, SpeedButton4, ESTORNO_ENTRADA, DESCRICAO_ESTORNO_ENTRADA, Saida, Iniciado, A, Nenhuma, true) \
    X(DBEdit8, SpeedButton8, ESTORNO_SAIDA, DESCRICAO_ESTORNO_SAIDA, Entrada, Iniciado, A, Nenhuma, true) \
    X(DBEdit9, b_EntradaEstorno, ESTORNO_EXPEDICAO, DESCRICAO_ESTORNO_EXPEDICAO, Entrada, Iniciado, A, Entrada, true) \
    X(DBEdit15, b_Expedicao, EXPEDICAO, DESCRICAO_EXPEDICAO, Saida, Iniciado, A, Saida, true) \
    X(edtTMEntradaQuebraFrioExpedicao, btnTMEntradaQuebraFrioExpedicao, TP_MOV_EXPEDICAO_AJUSTE_ENTDA, DESC_AJUSTE_EXPEDICAO_ENTRADA, Entrada, Contendo, E, Entrada, false) \
    X(edtTMSaidaQuebraFrioExpedicao, btnTMSaidaQuebraFrioExpedicao, TP_MOV_EXPEDICAO_AJUSTE_SAIDA, DESC_AJUSTE_EXPEDICAO_SAIDA, Saida, Contendo, E, Saida, false) \
    X(DBEEntradaRemessa, b_EntradaRemessa, TIPO_MOV_ENTRADA_REMESSA, DESC_ENTRADA_REMESSA_ARMAZEM, Entrada, Iniciado, A, Entrada, true) \
    X(DBESaidaRemessa, b_SaidaRemessa, TIPO_MOV_SAIDA_REMESSA_ARMAZEM, DESC_SAIDA_REMESSA_ARMAZEM, Saida, Iniciado, A, Saida, true) \
    X(DBEEstornoEntradaRemessa, b_EstornoEntradaRemessa, TIPO_MOV_ESTORNO_ENT_REMESSA, DESC_EST_ENTR_REMESSA_ARMAZEM, Entrada, Iniciado, A, Entrada, true) \
    X(DBEEstornoSaidaRemessa, b_EstornoSaidaRemessa, TIPO_MOV_ESTORNO_SAIDA_REMESSA, DESC_EST_SAIDA_REMESSA_ARMAZEM, Saida, Iniciado, A, Saida, true) \
    X(dbeEntradaBeneficiamento, b_EntradaBeneficiamento, TP_MOV_ENTRADA_BENEFICIAMENTO, DESC_TP_MOV_ENTRADA_BENEFIC, Entrada, Iniciado, A, Entrada, false) \
    X(dbeSaidaBeneficiamento, b_SaidaBeneficiamento, TP_MOV_SAIDA_BENEFICIAMENTO, DESC_TP_MOV_SAIDA_BENEFIC, Saida, Iniciado, A, Saida, false) \
    X(edtDecomposicaoEntrada, bPesqDecomposicaoEntrada, DECOMPOSICAO_ENTRADA, DESC_DECOMPOSICAO_ENTRADA, EntradaPorCodigo, Iniciado, A, Entrada, true) \
    X(edtDecomposicaoSaida, bPesqDecomposicaoSaida, DECOMPOSICAO_SAIDA, DESC_DECOMPOSICAO_SAIDA, SaidaPorCodigo, Iniciado, A, Saida, true) \
    X(edtRequisicaoEstorno, bPesquisaRequisicaoEstorno, REQUISICAO_ESTORNO, DESC_REQUISICAO_ESTORNO, EntradaPorCodigo, Iniciado, D, Entrada, true) \
    X(DBEdit11, SpeedButton11, ENTRADA_BALANCO_PRODUTO, DESC_ENTRADA_BALANCO_PRODUTO, EntradaComCusto, Iniciado, A, Nenhuma, true) \
    X(DBEdit14, SpeedButton16, SAIDA_BALANCO_PRODUTO, DESC_SAIDA_BALANCO_PRODUTO, Saida, Iniciado, A, Nenhuma, true) \
    X(edtTipoMovimentacaoAjusteDesEntrada, btnTipoMovimentacaoAjusteDesEntrada, TP_MOV_DESOSSA_AJUSTE_ENTRADA, DESC_AJUSTE_DESOSSA_ENTRADA, Entrada, Contendo, E, Entrada, false) \
    X(edtTipoMovimentacaoAjusteDesSaida, btnTipoMovimentacaoAjusteDesSaida, TP_MOV_DESOSSA_AJUSTE_SAIDA, DESC_AJUSTE_DESOSSA_SAIDA, Saida, Contendo, E, Saida, false) \
    X(DBEdit12, SpeedButton13, ID_LAYOUT_EXP, DESCRICAO_LAYOUT, LayoutsAtivos, Contendo, F, Nenhuma, false) \
    X(DBEdit13, SpeedButton14, LAYOUT_PALLET, DESCRICAO_PALLET, LayoutsAtivos, Contendo, F, Nenhuma, false) \
    X(DBEdit16, SpeedButton18, LAYOUT_PALLET_EAN, DESCRICAO_PALLET_MISTO, LayoutsAtivos, Contendo, F, Nenhuma, false) \
    X(DBEdit17, SpeedButton19, LAYOUT_PALLET_HOMOGENEO, DESCRICAO_PALLET_HOMOGENEO, LayoutsAtivos, Contendo, F, Nenhuma, false) \
    X(DBEdit19, SpeedButton20, LAYOUT_PALLET_PESO, DESCRICAO_PALLET_PESO, LayoutsAtivos, Contendo, F, Nenhuma, false) \
    X(edtLayoutPorcionados, bPesquisaLayoutPorcioandos, LAYOUT_PORCIONADO, DESC_LAYOUT_PORCIONADO, LayoutsAtivos, Contendo, G, Nenhuma, false) \
    X(edtLayoutPorcionadoFinal, bPesquisaLayoutPorcioandoFinal, ID_LAYOUT_PORCIONADO_FINAL, DESC_LAYOUT_PORCIONADO_FINAL, LayoutsAtivos, Contendo, H, Nenhuma, false) \
    X(edtLayoutGancheira, bPesquisaLayoutGancheira, LAYOUT_GANCHEIRA, DESC_LAYOUT_GANCHEIRA, LayoutsAtivos, Contendo, H, Nenhuma, false) \
    X(edtLayoutCorteMenor, bPesquisaLayoutCorteMenor, LAYOUT_CORTE_MENOR, DESC_LAYOUT_CORTE_MENOR, Layouts, Contendo, I, Nenhuma, false) \
    X(edtLayoutPrePesagem, btnLayoutPreCadastro, ID_LAYOUT_ETQ_PRE_PESAGEM, DESCRICAO_ETP_PRE_PESAGEM, LayoutsAtivos, Contendo, J, Nenhuma, false) \
    X(DBEdit20, SpeedButton21, CODIGO_BARRAS_PADRAO, DECRICAO_CODIGO_BARRA, CodigosBarras, Contendo, K, Nenhuma, false) \
    X(dbeLayoutQuarteio, SpeedButton31, LAYOUT_QUARTEIO, DESCRICAO_LAYOUT_QUARTEIO, LayoutsAtivos, Contendo, F, Nenhuma, false) \
    X(edtMotivoEstorno, btnMotivoEstorno, ID_MOTIVO_ESTORNO, DESCRICAO_MOTIVO_ESTORNO, MotivosEstorno, Contendo, M, Nenhuma, false) \
    X(edtMotivoBloqueioProduto, btnMotivoBloqueioProduto, ID_MOTIVO_BLOQUEIO_PRODUTO, DESCRICAO_MOTIVO_BLOQUEIO, MotivosBloqueio, Contendo, M, Nenhuma, false)
// clang-format on

/// The code fields of the production-parameter detail window: a code edit bound to a number column of the
/// row, a search button beside it and a label bound to the code's description. The search fills the code
/// and runs the field's exit rule; the exit rule describes the code, and may check it: some refuse a code
/// with a warning (the focus stays, a save stops), the layouts show their error and give the focus back.
///
/// A code is typed as a whole number. Any other text (letters, a fraction, more digits than a key holds)
/// stores no code and reads, for the exit rule that follows, as a code that matches nothing: it gets that
/// rule's outcome, never a conversion error. A typed code reaches the database only as a bound value.
namespace U_ParametroDetalheCodigos {

/// What a search lists: movement types (all, of one operation, of one operation ordered by code, entry
/// types that bear on cost), the company's layouts (active ones or all), barcode parameters, the motives
/// of inactive-product blocking and of production reversal.
enum class Pesquisa {
    Todos,
    Entrada,
    Saida,
    EntradaPorCodigo,
    SaidaPorCodigo,
    EntradaComCusto,
    LayoutsAtivos,
    Layouts,
    CodigosBarras,
    MotivosBloqueio,
    MotivosEstorno,
};

/// The operator the search offers first.
enum class Operador { Iniciado = 1, Contendo = 3 };

/// The exit rules. Movement types: A describes (with an operation, a type of the other one describes as
/// nothing); B describes while the row is edited; C refuses a code that is no entry type and clears it;
/// D as C, with its own message; E refuses a code that is no type of the field's operation, 0 meaning
/// none. Layouts: F describes and checks that the layout is active; G as F, an empty code reading as 0; H
/// also empties a code that matches no layout; I as H without the active check; J as I, counting active
/// layouts only. K describes a barcode parameter; M refuses a motive that is not registered.
enum class Regra { A, B, C, D, E, F, G, H, I, J, K, M };

/// The operation a movement type is looked up with.
enum class Operacao : char { Nenhuma = 0, Entrada = 'E', Saida = 'S' };

struct Campo {
    ui::DbLineEdit* Ui::TF_ParametroDetalhe::*edit;
    QToolButton* Ui::TF_ParametroDetalhe::*botao;
    QString codigo;
    QString descricao;
    Pesquisa pesquisa;
    Operador operador;
    Regra regra;
    Operacao operacao;
    /// Locked on an existing row once set (bloqueiaTiposMovimentoInformados).
    bool trava;
};

/// Every code field of the window, in the order of PARAMETRO_DETALHE_CODIGOS.
const QList<Campo>& Campos();

/// The statement of a search, with the company of `registro` written in for the layouts.
QString SqlPesquisa(Pesquisa pesquisa, const db::DataSet& registro);

/// The code fields of one detail window, on its MainTable.
class CamposCodigo {
public:
    explicit CamposCodigo(TF_ParametroDetalhe& janela);

    /// Makes the code columns of the window's row take what is typed as described above; done on show.
    void LeCodigosDigitados();
    /// The search button of the field of `edit`: focuses the edit, opens the search and, when a row is
    /// chosen, writes its code and runs the exit rule. A cancelled search changes nothing. A row chosen that
    /// is gone when the rule looks it up, then or on any later exit while the code stays (another user
    /// deleted it), is another user's change (db::RecordChanged); at the choice the code stays as it was.
    void Clique(const ui::DbLineEdit* edit);
    /// The exit rule of the field of `edit`.
    void Saida(const ui::DbLineEdit* edit);
    /// F3 clicks the field's search button while it is enabled.
    void Tecla(const ui::DbLineEdit* edit, int& Key);
    /// On entering the edit: a code that is set is described, whatever its operation.
    void Entrada(const ui::DbLineEdit* edit);

private:
    /// The code of a field as its rule reads it.
    struct Codigo {
        QString numero;         ///< the code column's value in the C locale; empty when there is none
        bool naoNumero = false; ///< a text that is no code was typed: it matches nothing
        bool vazio() const { return numero.isEmpty() && !naoNumero; }
        bool zero() const { return !numero.isEmpty() && numero.toDouble() == 0; }
    };

    const Campo& campo(const ui::DbLineEdit* edit) const;
    db::DataSet& registro() const;
    Codigo codigo(const Campo& c);
    /// The description of the code in the field's table (Null when no row matches), with `condicao`. For the
    /// exit rule, a code chosen in the search whose row is gone raises db::RecordChanged.
    QVariant busca(const Campo& c, const Codigo& codigo, const QString& condicao);
    void descreve(const Campo& c, const QVariant& descricao) const;
    /// Shows `texto` as a warning and focuses the edit.
    void avisa(const Campo& c, const QString& texto) const;
    /// The check of rules F, G and H: an inactive or missing layout shows its error and gets the focus.
    void verificaAtivo(const Campo& c, const Codigo& codigo) const;
    void regraTipoMovimento(const Campo& c, const Codigo& codigo);
    /// The warning of a movement type that rule C, D or E refuses; what it clears; the silent abort.
    void recusaTipoMovimento(const Campo& c);
    void regraLayout(const Campo& c, const Codigo& codigo);
    void regraMotivo(const Campo& c, const Codigo& codigo);

    TF_ParametroDetalhe& janela_;
    /// The code each field's search chose, while the field holds it.
    QHash<QString, U_ComandosDiretos::Escolha> escolhas_;
    /// An exit rule is running.
    bool saindo_ = false;
    /// The code columns whose last typed text was no code; shared with the columns' conversion, which may
    /// outlive the window.
    std::shared_ptr<QSet<QString>> naoNumeros_ = std::make_shared<QSet<QString>>();
};

} // namespace U_ParametroDetalheCodigos
