#pragma once

#include <QStatusBar>

class QLabel;

// The status bar of the list windows: its first panel shows the progress of a search or an export
// and then the number of rows found. Other windows write into it through its name, "sta_1".
class BarraEstadoLista : public QStatusBar
{
    Q_OBJECT

public:
    explicit BarraEstadoLista(QWidget* parent = nullptr);

    void establecerTexto(const QString& texto);
    QString texto() const;

    // "Número de registros hallados: " followed by the count.
    static QString textoCuenta(int filas);

    // Whether the rows shown are what the last search found: false after a search that could not
    // read the database, which leaves the rows of the one before.
    void establecerBusquedaRealizada(bool realizada) { m_busquedaRealizada = realizada; }
    // What the panel says of the filas rows shown once a search or an export ends: their count, or,
    // after a search that could not read, that the search was not made and what the rows are, so
    // that no count of 0 reads as an empty result.
    QString textoFilas(int filas) const;

private:
    QLabel* m_panel;
    bool m_busquedaRealizada = true;
};
