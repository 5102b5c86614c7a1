#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "db/UpdateTable.h"

/// The columns of ORVEN_PCP.PARAMETROS, listed once: what each holds, the value a new row takes, which
/// statements write it and the display columns that the list reads for it. The list's query, the update
/// statements and the defaults of a new row all follow from this table.
namespace U_ParametroColunas {

/// What a column holds. Codes name a row of another table, described by their display columns.
enum class Tipo {
    Valor,          ///< a number, flag, text or date of the row itself
    Hora,           ///< a time of day as a fraction of a day, shown "HH:MM"
    Empresa,        ///< ORVEN_FIS.EMPRESA (a row without its company is not listed)
    Lote,           ///< ORVEN_PCP.PARAMETRO_LOTE
    TipoMovimento,  ///< ORVEN_MAT.TIPO_MOVIMENTACAO
    Layout,         ///< ORVEN_VEN.LAYOUT_EXP
    CodigoBarras,   ///< ORVEN_PCP.PARAMETRO_CODIGO_BARRAS
    Endereco,       ///< ORVEN_MAT.ENDERECO_ALMOXARIFADO
    MotivoEstorno,  ///< ORVEN_PCP.MOTIVO_ESTORNO_PRODUCAO
    MotivoBloqueio, ///< ORVEN_MAT.MOTIVO_BLOQUEIO_MATERIAL
    Job,            ///< DBA_JOBS, the scheduled jobs
};

/// Which statements write a column.
enum class Gravacao {
    Sempre,     ///< insert and update
    NaInclusao, ///< insert only
    Nunca,      ///< read for its display columns only
};

/// A display column: `nome` in the list's query, taken from `coluna` of the table that the code names
/// (for an hour, its "HH:MM" text).
struct Descricao {
    QString nome;
    QString coluna = QStringLiteral("descricao");
};

struct Coluna {
    Coluna(const char* nome, QVariant padrao = {}, Gravacao gravacao = Gravacao::Sempre);
    Coluna(const char* nome, Tipo tipo, QList<Descricao> descricoes, Gravacao gravacao = Gravacao::Sempre);

    QString nome;
    Tipo tipo = Tipo::Valor;
    /// The value of a new row; null: it stays null (the key and the company are set by the list window).
    QVariant padrao;
    Gravacao gravacao = Gravacao::Sempre;
    QList<Descricao> descricoes;
};

/// The table that a code of kind `tipo` names: its name and key column.
struct Cadastro {
    QString tabela;
    QString chave;
};
Cadastro cadastro(Tipo tipo);

/// Every column, in the order of the insert statement, then those that no statement writes.
const QList<Coluna>& Colunas();

/// The update statements of the list's query ("/*PRG #4882*/"), keyed by ID_PARAMETROS, with the defaults
/// of a new row.
const db::UpdateTable& UPD_MainTable();

} // namespace U_ParametroColunas
