"""Writes one language table as a ".d" file: field definitions and rows as JSON."""
import json
import os

DATA_DIR = os.path.join(os.path.dirname(__file__), '..', '..', 'data', 'program', 'Data')
SRC_DIR = os.path.join(os.path.dirname(__file__), 'src')


def load_source(name):
    with open(os.path.join(SRC_DIR, name), encoding='utf-8') as f:
        return json.load(f)


def write_table(file_name, fields, rows, case='insensitive'):
    """fields: [(name, type)], type one of integer, boolean, string, memo;
    rows: lists in field order (memo cells as lists of lines or text)."""
    out_rows = []
    for row in rows:
        assert len(row) == len(fields), (file_name, row)
        cells = []
        for (name, kind), value in zip(fields, row):
            if kind == 'memo' and isinstance(value, (list, tuple)):
                value = '\n'.join(str(v) for v in value)
            cells.append(value)
        out_rows.append(cells)
    doc = {'case': case, 'fields': [list(f) for f in fields], 'rows': out_rows}
    os.makedirs(DATA_DIR, exist_ok=True)
    with open(os.path.join(DATA_DIR, file_name), 'w', encoding='utf-8', newline='\n') as f:
        f.write('{"case": %s,\n "fields": %s,\n "rows": [\n' % (json.dumps(case), json.dumps(doc['fields'])))
        f.write(',\n'.join('  ' + json.dumps(r, ensure_ascii=False) for r in out_rows))
        f.write('\n]}\n')
    return len(out_rows)
