#pragma once
// The editor's document layout (TBlockLayout of the platform) on a document,
// with the list markers numbered as the rich-text model numbers them (a
// list's start, letters and numerals).
class QTextDocument;
class TBlockLayout;

// Sets the layout on Doc, best while Doc is empty or has no page size yet:
// a new layout lays out what the document holds.
TBlockLayout* UseEditorLayout(QTextDocument& Doc);
