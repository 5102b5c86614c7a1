#pragma once

#include "C_DetailGrid5.h"
#include "U_ParametroDetalheCodigos.h"
#include "U_ParametroDetalheEstacoes.h"
#include "U_ParametroDetalheListas.h"
#include "db/Query.h"
#include "ui_U_ParametroDetalhe.h"

/// "Detalhes Parâmetros Módulo Produção": the eleven pages of one row of ORVEN_PCP.PARAMETROS. Its data
/// controls are bound to the list window's F_Parametro->DS_MainTable, so that they edit the list's current
/// row in place (in insert state for "&Novo", in edit state for "&Altera"); the row is saved by Grava,
/// whose post runs the list window's save rules.
///
/// Check boxes and radio buttons enable, disable and clear the controls that depend on them, when they are
/// clicked and each time a row is shown. Clearing a column happens only while the row is being edited.
///
/// The code fields (U_ParametroDetalheCodigos) are searched, described and checked as they are left; on an
/// existing row a movement type that is set cannot be changed, only an empty one filled in, until "&Novo"
/// starts a new row. The lists beside the row (U_ParametroDetalheListas) are opened on show and write their
/// rows at once; the two SQL texts are edited in their own dialogs (U_ParametroSQL). The company's
/// workstations (U_ParametroDetalheEstacoes) are listed on "Estações de Trabalho" and edited in the station
/// editor, which the window makes once and releases with itself.
class TF_ParametroDetalhe : public TF_DetailGrid5,
                            public Ui::TF_ParametroDetalhe,
                            public TListasParametroDetalhe,
                            public TEstacoesParametroDetalhe {
    Q_OBJECT
public:
    explicit TF_ParametroDetalhe(QWidget* owner = nullptr);

    /// The stored row, read again on show for its SQL texts.
    db::Query Q_Parametros;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    /// Writes the rows pending in the lists (PostaListas), then the base's close, which asks about the
    /// row: every way of closing the window ("&Sair", Esc, the title bar, the program) posts them.
    void FormClose(ui::CloseAction& Action);
    /// Writes the rows pending in the lists, saves the row and starts a new one (the base's action),
    /// unlocks the movement types and focuses "Entrada Produção".
    void B_NovoClick();
    /// Writes the rows pending in the lists (PostaListas), then the base's save.
    void B_GravaClick();
    /// The editors of SQL_CODIGO_BARRAS ("S&QL Código Barras") and SQL_CARNE_COM_OSSO ("S&QL Etiqueta
    /// Tendal").
    void SpeedButton22Click();
    void SpeedButton2Click();

    // The search button, exit and key-down handlers of each code field.
#define TF_PARAMETRODETALHE_CODIGO(edit, botao, ...)                                                         \
    void botao##Click();                                                                                     \
    void edit##Exit();                                                                                       \
    void edit##KeyDown(int& Key);
    PARAMETRO_DETALHE_CODIGOS(TF_PARAMETRODETALHE_CODIGO)
#undef TF_PARAMETRODETALHE_CODIGO
    void DBEdit11Enter();
    void DBEdit14Enter();
    /// Disables each lockable movement type that is set, and the expedition cold-loss box with its fields
    /// when an existing row has it ticked.
    void bloqueiaTiposMovimentoInformados();
    /// Enables every lockable movement type and the boxes that only a new row may change.
    void liberaTiposMovimento();

    void DBCheckBox16Click();
    void cbControleQuebraPesoDesossaClick();
    void chkTMQuebraPesoExpedicaoClick();
    void chkProdutoVencidoInventarioClick();
    void chkAtivarControleParadasClick();
    void ckbExibirUltimasPesagensConferenciaCarcacaClick();
    void DBCheckBox_QUANTIDADE_MAX_ETIQ_MULTIPLAClick();
    void rbPermiteAlterarComportamentoSIMClick();
    void rbPermiteAlterarComportamentoNAOClick();
    void rbPermiteAlterarComportamentoFUNCIONARIOClick();
    void rdgImpressoesQuarteioClick();

    void TabEstoqueShow();
    void TabProducaoShow();
    void TabEtiquetasShow();
    void TabSheet3Show();
    void TabSheet4Show();
    void tbPesagemQuarteioShow();
    void TabPesagemGeralShow();
    /// The label-number buttons take their accelerators while "Etiquetas" is the page shown, the
    /// workstation buttons while "Estações de Trabalho" is.
    void TabEtiquetasEnter();
    void TabEtiquetasExit();
    void TabSheet3Enter();
    void TabSheet3Exit();

    void btnExibirMascaraClick();
    /// The hours typed as "HH:MM" into their display columns are stored as fractions of a day.
    void edtHoraBloqueioExit();
    void edtHoraInicioDiaExit();

private:
    void connectHandlers();
    void connectPages();
    /// Clears `columns` of the row while it is being edited.
    void clear(const QStringList& columns);
    /// Enables `edits` (window colour) and `buttons`, or disables them (button-face colour).
    static void enable(bool on, const QList<QWidget*>& edits, const QList<QWidget*>& buttons = {});
    /// The rule of a box that governs fields: enabled while it is ticked; else disabled, `columns` cleared.
    void follow(const QAbstractButton* box, const QList<QWidget*>& edits, const QList<QWidget*>& buttons,
                const QStringList& columns);
    void checkRadio(const QString& comportamento);
    void connectCodigos();

    QWidget* paginaAtual_ = nullptr;
    U_ParametroDetalheCodigos::CamposCodigo codigos_{*this};
};

extern TF_ParametroDetalhe* F_ParametroDetalhe;
