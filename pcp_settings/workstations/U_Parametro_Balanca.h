#pragma once

#include <functional>

#include "C_DetailGrid5.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui_U_Parametro_Balanca.h"

class TF_ParametroBalancaItem;
class TF_ParametroBalancaRFIDDetalhe;

/// "Estações de Trabalho": one weighing workstation of the company whose production parameters are being
/// edited. Its controls edit the detail window's Q_Parametro_Balanca in place (bound to its
/// DS_Parametro_Balanca); the station's save rules are that query's, in the detail window. The editor is
/// made once by the detail window and serves every station.
///
/// The serial-less box, the printer radio buttons and the three port lists are not bound: the show sets
/// them from the row and the save writes them back. Enabling rules follow the row as it is loaded as well
/// as the user's clicks: the PLC box hides the device pages, a reader of type "Teclado/USB" (and reader 2
/// while "Leitor #2" is off) has no serial settings, the pH reader and the classifier gun are editable
/// only while they are ticked (the gun only where the company uses one). Nothing is written in a
/// read-only view.
class TF_Parametro_Balanca : public TF_DetailGrid5, public Ui::TF_Parametro_Balanca {
    Q_OBJECT
public:
    TF_Parametro_Balanca(QWidget* owner, db::DataSource& DS_Parametro_Balanca);

    /// The scales of the station.
    db::Query qryBalancaItem;
    db::UpdateSql updBalancaItem;
    db::DataSource dsBalancaItem;
    /// The RFID antennas of the station (on a page that is never shown).
    db::Query Q_AntenaRFIDItem;
    db::UpdateSql Upd_AntenaRFIDItem;
    db::DataSource Ds_AntenaRFIDItem;
    /// The choices of "Utiliza Estação Desossa".
    db::Query Q_TerminalDesossa;
    db::DataSource DS_TerminalDesossa;

    void FormShow();
    /// Ticked, an existing station has no serial or network link to scales: its scale list, scale actions
    /// and the three general boxes that need one are disabled.
    void ckbTerminaSemPortaSeriaClick();
    /// The PLC box: on, the tags are editable and the device pages hidden; off, the tags are emptied and
    /// disabled and the pages shown. Only while the window shows.
    void gerenciaPlc();
    /// Reader 1 has serial settings unless it is a keyboard/USB reader; reader 2 also only while present.
    void habilitaLeitores();
    void habilitaLeitorPH(bool editavel);
    void habilitaEquipClassificador(bool editavel);
    void ckbTerminalPossuiLeitorDePHClick();
    void dbcTerminalUtilizaEquipClassClick();
    void rdbImpressora1Click();
    void rdbImpressora2Click();
    void dbgComunicacaoPLCClick();
    /// Makes the scale editor F_ParametroBalancaItem, which lives as long as this window.
    void FormCreate();
    void FormDestroy();
    /// The scale actions: a station being edited is saved first (a refused save opens nothing); the list is
    /// read again afterwards. Adding needs the insert right, deleting the delete right; "Modifica" on an
    /// empty list adds where adding is allowed.
    void btnAdicionaBalancaItemClick();
    void btnAlteraBalancaItemClick();
    void btnExcluiBalancaItemClick();
    void qryBalancaItemAfterInsert(db::DataSet& DataSet);
    /// The scale's save rules: the command emptied for the conventional protocol; a model required; the
    /// sequence indicator for a scale that sends after stabilising; only generic models added or switched
    /// to.
    void qryBalancaItemBeforePost(db::DataSet& DataSet);
    /// A change of "Padrão" in the grid is written at once.
    void qryBalancaItemAfterPost(db::DataSet& DataSet);
    /// The antenna actions, as the scale actions.
    void btnAdicionaAntenaRFIDClick();
    void btnAlteraAntenaRFIDClick();
    void btnExcluiAntenaRFIDClick();
    void Q_AntenaRFIDItemAfterInsert(db::DataSet& DataSet);
    /// An antenna already on a station of this computer is refused; one on another station is reported.
    void Q_AntenaRFIDItemBeforePost(db::DataSet& DataSet);
    void Q_AntenaRFIDItemAfterPost(db::DataSet& DataSet);
    /// "Utiliza Leitor RFID" changed by the user: on, the antenna list is usable; off, the station's antennas
    /// are deleted at once and its antenna emptied.
    void ckbUtilizaLeitorRFIDPropertiesChange();
    // The six keystroke captures of the start and end strings.
    void bPsqStringInicioLeitorClick();
    void bPsqStringFimLeitorClick();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void btnInicioDaStringLeitorPHClick();
    void btnFimDaStringLeitorPHClick();

    /// The port picked in a printer list; empty without a pick or with the empty entry.
    static QString porta(const QComboBox* lista);

private:
    /// The scale and antenna lists and their grids.
    void ligaListas();
    /// The handlers; the reader and PLC rules also follow the station's data source.
    void connectHandlers(db::DataSource& DS_Parametro_Balanca);
    db::DataSet& estacao() const;
    /// The station may be changed here: it is not shown read-only.
    bool gravavel() const;
    /// Puts the station into editing unless it is being edited or inserted.
    void edita();
    /// The printer port lists pick `porta` (no pick when it is not an entry).
    static void escolhe(QComboBox* lista, const QString& porta);
    void mostraImpressoras();
    /// The scale list, its actions and the boxes that need a scale link, enabled or not.
    void habilitaBalancas(bool on);
    /// Saves the station when it is being edited, puts it back into editing, runs `acao` and reads the scale
    /// list again (also when a step failed).
    /// The scale list or the antenna list, with its editor and its buttons.
    struct ListaDaEstacao {
        db::Query& lista;
        const QString& chave;
        TF_DetailGrid5* editor;
        QWidget* adiciona;
        QWidget* altera;
        QWidget* exclui;
    };
    ListaDaEstacao balancas();
    ListaDaEstacao antenas();
    void adiciona(const ListaDaEstacao& l);
    void altera(const ListaDaEstacao& l);
    void exclui(const ListaDaEstacao& l);
    void acaoLista(db::Query& lista, const QString& chave, const std::function<void()>& acao);
    /// Reads the scale or antenna list of the station again, at the row `item` when it is still there.
    void abreLista(db::Query& lista, const QString& chave, const QVariant& item = {});
    /// Writes a change of "Padrão" made in a list's grid at once (not one made in `editor`, which saves it).
    void gravaPadrao(db::Query& lista, const QString& chave, const TF_DetailGrid5* editor);

    /// The antenna list and its actions, enabled or not.
    void habilitaAntenas(bool on);

    TF_ParametroBalancaItem* balancaItem_ = nullptr;
    TF_ParametroBalancaRFIDDetalhe* antenaItem_ = nullptr;

    /// Replaces `coluna` by the keys captured in F_CapturaTeclado, when they are confirmed.
    void capturaTeclas(const char* coluna);
    /// The PLC box shows the row's flag (any non-zero value is on).
    void mostraPlc();
};

extern TF_Parametro_Balanca* F_Parametro_Balanca;
