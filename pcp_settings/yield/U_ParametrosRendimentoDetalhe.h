#pragma once

#include "C_DetailGrid5.h"
#include "U_ComandosDiretos.h"
#include "db/DataSource.h"
#include "db/Query.h"
#include "db/UpdateSql.h"
#include "ui_U_ParametrosRendimentoDetalhe.h"

class TF_ParametrosRendimentoGrupo;

/// "Detalhes Parametros Rendimento": one yield family. Its header edits the family list's current row in
/// place (bound to the list's DS_MainTable); its pages list the family's lots ("Geral"), its groups with the
/// products of the current group ("Grupos") and its raw materials with the groups each raw-material product
/// yields ("Matéria-prima"). Groups are created and changed in the group window F_ParametrosRendimentoGrupo,
/// which this window owns.
///
/// Lots, raw materials, new groups and products are added and deleted at once; the family is saved first
/// (one committed transaction) and put back into editing, so that they always refer to a family in the
/// database. Adding needs the insert right, deleting the delete right, and the yields and the mirror the
/// update right; a read-only view writes none of them. A tick in the raw-material groups and a product's
/// yields are written as their row is posted (leaving the row or the grid, or closing the window); a
/// raw-material write that fails is shown and the list read again, so that the ticks show what the
/// database holds.
///
/// Mirrors: a family that mirrors another has copies of its groups instead of groups of its own. A group
/// saved or a product written here rebuilds the copies of the families that mirror this one, in the same
/// transaction; a family whose mirror changes gets its new copies when it is written (leaving the mirror's
/// code, or saving), and loses the old ones, in the transaction that writes it.
class TF_ParametrosRendimentoDetalhe : public TF_DetailGrid5, public Ui::TF_ParametrosRendimentoDetalhe {
    Q_OBJECT
public:
    /// A window of the family list `owner`, whose header controls bind to `DS_Familia`.
    TF_ParametrosRendimentoDetalhe(QWidget* owner, db::DataSource& DS_Familia);

    db::Query Q_Lotes;
    db::DataSource DS_Lotes;
    db::Query Q_Grupos;
    db::UpdateSql Upd_Grupos;
    db::DataSource DS_Grupos;
    /// The products of the current group; the rows are never applied, each post is written by
    /// Q_ProdutoBeforePost.
    db::Query Q_Produto;
    db::DataSource DS_Produto;
    db::Query Q_AnalisaProduto;
    db::Query Q_FamiliaEspelho;
    db::Query Q_Material;
    db::DataSource DS_Material;
    /// Cached, never applied: each posted row is written by Q_MpGrpBeforePost.
    db::Query Q_MpGrp;
    db::UpdateSql Upd_MpGrp;
    db::DataSource DS_MpGrp;
    db::Query Q_Parametros;
    /// The mirror's code as it was on entering its edit and as it was found on leaving it.
    double oldFamiliaEspelho = 0;
    double newFamiliaEspelho = 0;

    void FormCreate();
    void FormDestroy();
    void FormShow();
    void FormClose(ui::CloseAction& Action);
    void B_NovoClick();
    void B_GravaClick();
    void B_SairClick();
    void PageControl1Change();
    /// Enables the raw-material weight for "Miúdos" only (forcing 'A' elsewhere while editing), and the
    /// traceability reference for "Desossa" only (a stored reference is kept).
    void cbTipoProcessoClick();
    void DBComboBox1Change();
    void ckbFamiliaEspelhoClick();
    /// Searches the families (but this one) and takes the one chosen as the mirror.
    void btnFamiliaEspelhoClick();
    void edtFamiliaEspelhoEnter();
    /// Describes the mirror's code. A mirror set, changed or removed in this visit writes the family at
    /// once (refused while it has groups of its own) and lists its new copies. A code chosen in the search
    /// whose family is gone since is another user's change (db::RecordChanged).
    void edtFamiliaEspelhoExit();
    void rgAtivoInativoClick();
    void SpeedButton18Click();
    void SpeedButton20Click();
    void SpeedButton5Click();
    void SpeedButton7Click();
    /// A new group for the family (saved first); only while adding groups is allowed here.
    void SpeedButton1Click();
    /// Changes the current group, once the family is saved; on an empty list it adds one where it may.
    void SpeedButton2Click();
    void SpeedButton3Click();
    void Q_GruposAfterOpen(db::DataSet& DataSet);
    void Q_GruposAfterInsert(db::DataSet& DataSet);
    void Q_GruposBeforePost(db::DataSet& DataSet);
    /// Writes the group and rebuilds the families that mirror this one (in the save's transaction).
    void Q_GruposAfterPost(db::DataSet& DataSet);
    void Q_GruposBeforeDelete(db::DataSet& DataSet);
    /// Lists the group's products and enables what the group and the rights allow.
    void Q_GruposAfterScroll(db::DataSet& DataSet);
    void Q_ProdutoAfterOpen(db::DataSet& DataSet);
    void Q_ProdutoAfterScroll(db::DataSet& DataSet);
    void Q_ProdutoAfterInsert(db::DataSet& DataSet);
    void Q_ProdutoBeforePost(db::DataSet& DataSet);
    void Q_ProdutoAfterPost(db::DataSet& DataSet);
    void Q_ProdutoBeforeDelete(db::DataSet& DataSet);
    void Q_ProdutoAfterDelete(db::DataSet& DataSet);
    /// A new product row for the current group (the family saved first), its code to be typed or searched.
    void b_addProdutoGrupoClick();
    /// Removes the current product from the group, once the family is saved and the user confirms.
    void b_delProdutoGrupoClick();
    /// Puts the current product's yields into editing; on an empty list it adds one where it may.
    void b_updProdutoGrupoClick();
    /// The free-product search of a new row (F3 on the code).
    void DTVProdGrpCODIGO_PRODUTOPropertiesButtonClick();
    /// The code typed into a new row must be a product's; an existing row's product cannot change.
    void DTVProdGrpCODIGO_PRODUTOPropertiesValidate(QVariant& DisplayValue, QString& ErrorText, bool& Error);
    void grdProdGrpExit();
    /// Writes the product and opens its composition, when its yield is composed.
    void DTVProdGrpDESCRICAO_RENDIMENTO_COMPOSTOPropertiesButtonClick();
    /// Writes the product and opens its cut structure, in a primary group only.
    void DTVProdGrpColumn1PropertiesButtonClick();
    void Q_MaterialAfterScroll(db::DataSet& DataSet);
    void Q_MpGrpAfterOpen(db::DataSet& DataSet);
    void Q_MpGrpBeforeInsert(db::DataSet& DataSet);
    void Q_MpGrpBeforePost(db::DataSet& DataSet);
    void Q_MpGrpAfterPost(db::DataSet& DataSet);
    void grdMpGrpExit();

    void AbreGrupos();
    /// Lists the current group's products, on the "Grupos" page only.
    void AbreProdutos();
    /// Writes the product row being edited and lists the products again, on the same product.
    void AtualizaProdutos();
    /// Gives up the product row being edited or added and lists the products again, on the same product,
    /// as the database now holds them.
    void CancelaProduto();
    /// Rebuilds the copies of every family that mirrors this one.
    void AtualizaFamiliasEspelho();
    /// Whether the current group is a mirror copy.
    bool GrupoEspelho() const;
    void AbreGruposMateriaPrima();
    /// Ticks or clears "Família Espelho" and makes its code writable or not; cleared while the family is
    /// being edited, the family mirrors none.
    void HabilitaFamiliaEspelho(bool Habilita);
    /// Sets every group of the family inactive, at once.
    void InativaGrupo();

private:
    void connectHandlers();
    void addColumns();
    void addProductColumns();
    bool editando() const;
    /// The family's ID_FAMILIA as bound and as written into a search.
    QString idFamilia() const;
    /// Saves the family being edited or inserted and puts it back into editing.
    void SalvaFamilia();
    /// Before a save: leaves the focused control for DBEdit1, as a click there would (a grid posts its row,
    /// also one whose change another user's overtook before); a control that refuses to be left, or a value
    /// a grid refused, stops the save, its message shown once.
    void focaCabecalhoParaGravar();
    void reabreProdutos(const QString& codigo);
    /// Runs `sql` at once with `:id_familia` and the parameter `nome` = `valor` (U_ComandosDiretos::Executa);
    /// returns how many rows it touched.
    qint64 executa(const QStringList& sql, const QString& nome, const QVariant& valor);
    /// Enables the group and product buttons as the current group and the rights allow.
    void habilitaBotoes();
    /// Whether the "Grupos" page is the one shown: the products' menu and double click act only there.
    bool paginaGrupos() const;
    /// Whether the product row being edited is to be posted on leaving it: one with a product, or a new one
    /// the user gave values.
    bool produtoPendente() const;
    /// Deletes the current row of a child list by its key `chave` with `sql`, once the family is saved and
    /// the user confirms (on an empty list the statement deletes nothing), and reads the list again; only
    /// while `botao` is enabled. A row that another user deleted meanwhile is told as such.
    void excluiFilho(const QToolButton* botao, const QStringList& sql, const QString& chave,
                     db::Query& lista);
    void gravaGrupoMateriaPrima(db::DataSet& Grupo);
    /// Shows the dialog of the current product `Dialogo` (its instance in `instancia`) modally, then writes
    /// and lists the products again, also when the dialog fails.
    template <class Dialogo>
    void abreDialogoProduto(Dialogo*& instancia);

    bool reabreMpGrp = false;
    /// The product row being edited was refused: another user changed or removed the product since it was
    /// read. Leaving the grid does not write it again; closing asks.
    bool produtoRecusado_ = false;
    /// The product the search chose for the new row: gone when the row is written, another user deleted it.
    U_ComandosDiretos::Escolha produtoEscolhido_;
    /// The mirror family the search chose: gone when its code is looked up again, another user deleted it.
    U_ComandosDiretos::Escolha espelhoEscolhido_;
    /// The window is closing ("&Sair", Esc, its close): leaving the mirror code writes nothing; the close
    /// question asks about it, and the mirror question guards the save that Yes makes.
    bool fechando_ = false;
    db::DataSource& familia_;
    /// This window's group window (F_ParametrosRendimentoGrupo names the latest one).
    TF_ParametrosRendimentoGrupo* grupo_ = nullptr;
};

extern TF_ParametrosRendimentoDetalhe* F_ParametrosRendimentoDetalhe;
