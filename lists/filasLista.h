#pragma once

#include "lists/zonaContigua.h"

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
using ValorLista = std::variant<std::monostate, qint64, double, QDate, QString>;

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

// The rows of a list kept compactly, for lists of a million rows. Every row has the same number of
// cells (its key, then its columns), each of four bytes: the kind of its value and the value, or
// where the value lies: a UTF-8 text in one buffer shared by every text of the list, after its
// length; a real number or a whole number too long for the cell among the numbers kept apart. A
// column that repeats its texts (towns, provinces, names) keeps each of them once: its cells point
// at the same bytes. A query writes its rows straight in (no string or list object per row), the
// buffers grow in place, and reordering the rows moves 32-bit indexes only. Rows are stored once
// and shown in an order of their own: a stored row keeps its index while it is in the list,
// whatever the order. Positions are 0-based and must be valid.
class FilasLista
{
public:
    explicit FilasLista(int columnas = 0)
        : m_columnas(columnas)
    { }

    int columnas() const { return m_columnas; }
    int numero() const { return int(m_orden.numero()); }
    bool vacia() const { return m_orden.vacia(); }
    void vaciar();

    // A row with fewer values than the list has columns gets Null in the others; values past the
    // last column are not kept.
    void agregar(const FilaLista& fila);
    void insertar(int posicion, const FilaLista& fila);
    // Its cells stay stored, unused, until the rows are emptied.
    void quitar(int posicion) { m_orden.quitar(posicion); }
    // Appends the rows of otras, which has as many columns, after these.
    void anexar(const FilasLista& otras);

    FilaLista fila(int posicion) const { return filaAlmacenada(almacenada(posicion)); }
    std::vector<FilaLista> todas() const;
    std::optional<qint64> codigo(int posicion) const;
    ValorLista valor(int posicion, int columna) const;
    QString texto(int posicion, int columna) const;
    bool marcada(int posicion) const { return m_marcas[almacenada(posicion)] != 0; }
    void marcar(int posicion, bool marcada) { m_marcas[almacenada(posicion)] = marcada ? 1 : 0; }

    // The stored row shown at a position, and how many rows are stored (shown or taken away).
    int almacenada(int posicion) const { return int(m_orden[posicion]); }
    int almacenadas() const { return int(m_marcas.numero()); }
    // A stored row's cell as its value's identity and, for a text, its UTF-8 bytes: cells of equal
    // words hold equal values (equal texts, and numbers stored apart, need not share a word).
    struct Identidad
    {
        // The word of an empty cell (Null).
        static constexpr quint64 Nula = 0;

        quint64 palabra = 0;
        bool esTexto = false;
        QByteArrayView texto;
    };
    Identidad identidad(int almacenadaEn, int columna) const;
    ValorLista valorAlmacenado(int almacenadaEn, int columna) const
    {
        return valorDe(celda(almacenadaEn, columna + 1));
    }

    // Puts the rows in a new order: element i of orden is the current position of the row that
    // goes to position i.
    void reordenar(const std::vector<int>& orden);

    // Before writing the rows of a query of unknown length: room for far more rows than a list
    // shows, so that the buffers never move while they fill. The room is only reserved address
    // space: the system maps each page when a row first writes to it.
    void reservarEspacio();
    // After the last row: the room left over is given back, and so are the tables of repeated texts.
    void ajustarEspacio();

    // Writing a row in place: nuevaFila(), then exactly columnas() + 1 cells left to right, the key
    // first.
    void nuevaFila()
    {
        m_orden.anadir(quint32(m_marcas.numero()));
        m_marcas.anadir(0);
        m_inicioFila = m_celdas.numero();
    }
    void agregarNulo() { m_celdas.anadir(Celda(Tipo::Nulo, 0)); }
    void agregarEntero(qint64 valor);
    void agregarReal(double valor);
    void agregarFecha(const QDate& fecha);
    void agregarTexto(QByteArrayView utf8);

private:
    // Texto: where the text's length lies, its bytes after it. TextoLejano: a text past where a cell
    // can point, by its stretch. EnteroGrande, Real and FechaLejana: a number kept apart.
    enum class Tipo : quint8 { Nulo, Entero, EnteroGrande, Real, Fecha, Texto, TextoLejano, FechaLejana };
    struct Tramo
    {
        quint32 inicio = 0;
        quint32 longitud = 0;
    };
    // The kind in the top three bits, the value (or where it lies) in the other 29.
    static constexpr int BitsValor = 29;
    static constexpr quint32 MascaraValor = (quint32(1) << BitsValor) - 1;
    static constexpr quint32 Celda(Tipo tipo, quint64 valor)
    {
        return (quint32(tipo) << BitsValor) | (quint32(valor) & MascaraValor);
    }
    static Tipo tipoDe(quint32 celda) { return Tipo(celda >> BitsValor); }
    static qint64 enteroDe(quint32 celda)
    {
        // The 29 bits back to a signed number.
        return qint64(qint32(celda << (32 - BitsValor)) >> (32 - BitsValor));
    }

    quint32 celda(int almacenadaEn, int indice) const
    {
        return m_celdas[qsizetype(almacenadaEn) * (m_columnas + 1) + indice];
    }
    QByteArrayView utf8De(quint32 celda) const;
    ValorLista valorDe(quint32 celda) const;
    // The cell of a number kept apart, its bits given.
    quint32 celdaAparte(Tipo tipo, quint64 bits);
    // The cell of a text written at inicio (its length, then its bytes), longitud bytes long.
    quint32 celdaTexto(qsizetype inicio, qsizetype longitud)
    {
        return inicio <= qsizetype(MascaraValor) ? Celda(Tipo::Texto, quint64(inicio))
                                                 : celdaTextoLejano(inicio, longitud);
    }
    // The same for a text past where a cell can point: its stretch kept apart.
    quint32 celdaTextoLejano(qsizetype inicio, qsizetype longitud);
    // Writes a text's length and bytes at the end of the texts; the cell that points at them.
    quint32 escribirTexto(QByteArrayView utf8);
    FilaLista filaAlmacenada(int almacenadaEn) const;
    void escribirFila(const FilaLista& fila);
    void agregarValor(const ValorLista& valor);
    struct TextosRepetidos;
    // The cell of a text of a column that keeps a table of its texts: the one it already holds, or
    // the text written and put in the table.
    quint32 textoDeTabla(TextosRepetidos& tabla, QByteArrayView utf8);
    // Counts one more distinct text and makes the table larger (it would be past half full), its
    // texts put in again.
    static void agrandarTabla(TextosRepetidos& tabla);
    static void ponerEnTabla(TextosRepetidos& tabla, quint32 celda, quint32 huella);

    int m_columnas = 0;
    ZonaContigua<char> m_texto;
    ZonaContigua<quint32> m_celdas;
    // Real numbers, whole numbers past 29 bits and dates too far off: what their cells point at.
    ZonaContigua<quint64> m_grandes;
    // The texts that lie further into the buffer than a cell can point.
    ZonaContigua<Tramo> m_tramosLejanos;
    // By stored row: its tick.
    ZonaContigua<quint8> m_marcas;
    // By position: the stored row shown there.
    ZonaContigua<quint32> m_orden;
    // Where the cells of the row being written begin.
    qsizetype m_inicioFila = 0;
    // By cell of a row (the key first): the texts that cell's column already holds, while it
    // repeats them often enough to be worth looking them up.
    struct Casilla
    {
        quint32 celda = 0;
        quint32 huella = 0;
    };
    struct TextosRepetidos
    {
        // Open addressing over the cells of the distinct texts and their hashes, side by side;
        // cell 0 marks a free slot.
        std::vector<Casilla> casillas;
        qsizetype distintos = 0;
        qsizetype vistos = 0;
        bool activa = true;
    };
    std::vector<TextosRepetidos> m_repetidos;
};
