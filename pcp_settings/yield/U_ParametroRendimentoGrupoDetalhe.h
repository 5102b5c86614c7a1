#pragma once

#include "C_DetailGrid5.h"
#include "U_ComandosDiretos.h"
#include "ui_U_ParametroRendimentoGrupoDetalhe.h"

namespace db {
class DataSource;
}

/// "Detalhes Composição Grupo": one composition row of a yield group (the group window's
/// Q_ComposicaoGrupo), naming either a component group or a component product, never both: choosing one
/// side locks the other and empties it, its stored key included. The group window keeps it for its life;
/// nothing in the system shows it.
class TF_ParametroRendimentoGrupoDetalhe : public TF_DetailGrid5,
                                           public Ui::TF_ParametroRendimentoGrupoDetalhe {
    Q_OBJECT
public:
    /// A dialog of the group window `owner` over its `DS_ComposicaoGrupo`; the composed group is the current
    /// record of `DS_Grupos`.
    TF_ParametroRendimentoGrupoDetalhe(QWidget* owner, db::DataSource& DS_ComposicaoGrupo,
                                       db::DataSource& DS_Grupos);

    /// A new row unlocks both sides; a row being edited locks the side it does not name.
    void FormShow();
    void B_NovoClick();
    /// Searches the groups not yet in the composition.
    void SpeedButton1Click();
    /// Searches every product.
    void SpeedButton2Click();
    /// A group code names the row's group and empties the product side; no code unlocks it.
    void DBEdit1Exit();
    /// A product code names the row's product and empties the group side; no code unlocks it.
    void DBEdit2Exit();
    void DBEdit1KeyDown(int& Key);
    void DBEdit2KeyDown(int& Key);

private:
    /// One side of the row: its code, stored key and description, where they come from, and its controls.
    struct Lado {
        const char* codigo;
        const char* chave;
        const char* descricao;
        const char* tabela;
        const char* colunaChave; ///< the key's column in `tabela`
        QLineEdit* edit;
        QToolButton* pesquisa;
    };

    db::DataSet& composicao() const;
    Lado grupo() const;
    Lado produto() const;
    static void trava(const Lado& lado, bool travado);
    /// Leaving the code of `este`: describes it and locks `outro`, emptied (code, description, key); no code
    /// empties this side's key and both descriptions and unlocks `outro`. A code that the search chose
    /// (`escolha`) whose row is gone since is another user's change (db::RecordChanged).
    void saiDoLado(const Lado& este, const Lado& outro, U_ComandosDiretos::Escolha& escolha);

    db::DataSource& grupos_;
    U_ComandosDiretos::Escolha grupoEscolhido_;
    U_ComandosDiretos::Escolha produtoEscolhido_;
};

extern TF_ParametroRendimentoGrupoDetalhe* F_ParametroRendimentoGrupoDetalhe;
