#!/usr/bin/env python3
"""Builds every language table (data/program/Data/*.d) from the facts in
src/ and the hand-written sources beside this script. Run by hand; the
output is committed."""
import asp_tables
import css_tables
import host_tables
import html_objects
import html_tables
import js_tables
import script_files
import vbs_tables


def main():
    counts = {}
    counts.update(html_tables.build_html())
    counts.update(css_tables.build_css())
    counts.update(vbs_tables.build_vbs())
    counts.update(vbs_tables.build_vbs_objects())
    counts.update(js_tables.build_js())
    counts.update(host_tables.build_host())
    counts.update(host_tables.build_actx())
    counts.update(asp_tables.build_asp())
    counts.update(html_objects.build_page_objects())
    counts.update(script_files.build_tag_sets())
    counts.update(script_files.build_script_extras())
    for name, rows in sorted(counts.items()):
        print('%-14s %5d rows' % (name, rows))


if __name__ == '__main__':
    main()
