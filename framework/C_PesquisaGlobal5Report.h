#pragma once

#include <optional>

#include <QStringList>
#include <QVariant>

#include "C_PesquisaGlobalBase.h"
#include "grid/Column.h"
#include "grid/Style.h"

class QCheckBox;
class QPushButton;

/// The request of a report search, read by TF_PesquisaGlobal5Report::Open.
struct TParametrosPesquisa {
    /// The caller's SELECT, used as an inline view.
    QString Sql;
    /// 1-based column whose value is returned (over the statement's columns, after SEL when there).
    QVariant ResultField = 1;
    /// 1-based entry of the column list offered first (without SEL and the status column).
    QVariant DefaultField = 2;
    /// 1-based entry of the operator list ("Contendo").
    QVariant DefaultOperator = 3;
    /// Status column (1 active, 0 inactive), in upper case; empty: "ATIVO" when the statement mentions it.
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    /// The statement's first column is SEL (0) and the user ticks rows.
    bool utilizaMultiplasSelecao = false;
};

/// The search dialog of the report windows: the word search of the other search dialogs, a filter on an
/// active/inactive status column, and ticks on several rows. The answer is a list of texts. One shared
/// instance per library (F_PesquisaGlobal5Report, made with ui::createForm).
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobalBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget* owner = nullptr);

    /// The request of the next call; put back to its defaults after every call.
    TParametrosPesquisa parametrosPesquisa;

    QToolButton* B_Localiza;
    QWidget* pnlAtivo;
    QCheckBox* chkAtivos;
    QCheckBox* chkInativos;
    QWidget* pnlMultiplasSelecao;
    QPushButton* b_SelecionarTodos;
    QPushButton* b_DesmarcarTodos;
    QPushButton* b_InverterSelecao;
    grid::Grid* cxGrid1;
    grid::Column* grdColunSelecionado;
    grid::Column* grdAtivo;

    /// Shows the list of parametrosPesquisa and returns, after OK, the texts of column ResultField of the
    /// current row, or with multiple selection of the ticked rows (of the only row when there is one);
    /// nothing on Cancel and when anything inside fails (without a message).
    std::optional<QStringList> Open();
    void LimpaParametrosPesquisa();
    /// Rewrites the statement from parametrosPesquisa.Sql and opens it.
    void MontaConsulta();

    void B_LocalizaClick();
    void Word_SearchChange();
    void chkAtivosClick();
    void chkInativosClick();
    void cxGrid1DBTableView1DblClick();
    void cxGrid1DBTableView1CustomDrawCell(int row, grid::Style& style);
    void b_SelecionarTodosClick();
    void b_DesmarcarTodosClick();
    void b_InverterSelecaoClick();
    void FormCreate();
    void FormShow();

protected:
    void search() override;

private:
    static constexpr int GridColumns = 11;
    void bindColumns();
    /// Sets SEL of every row through `tick` (old value → new value).
    QStringList result() const;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
