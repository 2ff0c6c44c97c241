#pragma once

#include "platform/table/packedrows.h"

#include <QByteArrayView>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

// The value of a list cell, typed as the database holds it: nothing (Null), a whole number (codes,
// registration numbers, years), a real number (coefficients), a date, or a text. A stored text that
// a date column cannot read stays a text: the one the list shows for it.
using ValorLista = platform::table::Value;

// The value as a list cell shows it: Null as empty text, numbers in their plain form with a decimal
// comma and no grouping, dates as dd/mm/yyyy, texts as they are.
QString textoDe(const ValorLista& valor);

// One row of a list view: its record's code (none when the key is no whole number, as a reference
// cost's), the values of its columns from left to right, and its tick.
struct FilaLista
{
    std::optional<qint64> codigo;
    QList<ValorLista> valores;
    bool marcada = false;

    // The value of a column; Null for a column the row does not have.
    ValorLista valor(int columna) const
    {
        return columna >= 0 && columna < valores.size() ? valores.at(columna) : ValorLista();
    }
    // The text of a column as the list shows it.
    QString texto(int columna) const { return textoDe(valor(columna)); }
};

// The record's code of a row as the windows keep it, a 32-bit whole number. Throws platform::Error
// for a row whose key is none.
qint32 codigoDeRegistro(const FilaLista& fila);

// The rows of a list, kept compactly for lists of a million rows (platform::table::PackedRows):
// each row's cells are its record's key, then its columns left to right; its tick is the row's flag.
// A query writes its rows straight in, and a column that repeats its texts (towns, provinces,
// names) keeps each of them once. Rows are stored once and shown in an order of their own: a stored
// row keeps its index while it is in the list, whatever the order. Positions are 0-based and must be
// valid.
class FilasLista
{
public:
    explicit FilasLista(int columnas = 0)
        : m_celdas(columnas + 1)
    { }

    int columnas() const { return m_celdas.cells() - 1; }
    int numero() const { return m_celdas.count(); }
    bool vacia() const { return m_celdas.empty(); }
    void vaciar() { m_celdas.clear(); }

    // A row with fewer values than the list has columns gets Null in the others; values past the
    // last column are not kept.
    void agregar(const FilaLista& fila);
    void insertar(int posicion, const FilaLista& fila);
    // Its cells stay stored, unused, until the rows are emptied.
    void quitar(int posicion) { m_celdas.remove(posicion); }
    // Appends the rows of otras, which has as many columns, after these.
    void anexar(const FilasLista& otras) { m_celdas.append(otras.m_celdas); }

    FilaLista fila(int posicion) const { return filaAlmacenada(almacenada(posicion)); }
    std::vector<FilaLista> todas() const;
    std::optional<qint64> codigo(int posicion) const;
    ValorLista valor(int posicion, int columna) const;
    QString texto(int posicion, int columna) const;
    bool marcada(int posicion) const { return m_celdas.flagged(posicion); }
    void marcar(int posicion, bool marcada) { m_celdas.setFlagged(posicion, marcada); }

    // The stored row shown at a position, and how many rows are stored (shown or taken away).
    int almacenada(int posicion) const { return m_celdas.stored(posicion); }
    int almacenadas() const { return m_celdas.storedCount(); }
    ValorLista valorAlmacenado(int almacenadaEn, int columna) const
    {
        return m_celdas.storedValue(almacenadaEn, columna + 1);
    }
    // The cells of the rows, the key first: what the list's order ranks.
    const platform::table::PackedRows& celdas() const { return m_celdas; }

    // Puts the rows in a new order: element i of orden is the current position of the row that
    // goes to position i.
    void reordenar(const std::vector<int>& orden) { m_celdas.reorder(orden); }

    // Before writing the rows of a query of unknown length: room for far more rows than a list
    // shows, reserved address space only. After the last row, the room left over is given back.
    void reservarEspacio() { m_celdas.reserveRoom(); }
    void ajustarEspacio() { m_celdas.squeeze(); }

    // Writing a row in place: nuevaFila(), then exactly columnas() + 1 cells left to right, the key
    // first.
    void nuevaFila() { m_celdas.startRow(); }
    void agregarNulo() { m_celdas.appendNull(); }
    void agregarEntero(qint64 valor) { m_celdas.appendInteger(valor); }
    void agregarReal(double valor) { m_celdas.appendReal(valor); }
    void agregarFecha(const QDate& fecha) { m_celdas.appendDate(fecha); }
    void agregarTexto(QByteArrayView utf8) { m_celdas.appendText(utf8); }

private:
    FilaLista filaAlmacenada(int almacenadaEn) const;
    void escribirFila(const FilaLista& fila);

    platform::table::PackedRows m_celdas;
};
