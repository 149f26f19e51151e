#!/usr/bin/env python3
"""The layer check: the tree passes; each kind of wrong include, put into a small tree, fails
with a line naming it, while the allowed ones beside it pass."""
import pathlib
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / ".ci" / "check_layers"

CASES = [
    # (file, include, fails)
    ("formats/record.hpp", "common/menu_box.hpp", True),
    ("platform/text/cp866.hpp", "platform/dos/files.hpp", True),
    ("platform/dos/files.hpp", "platform/screen/tty.hpp", True),
    ("tools/notepd.cpp", "docs/dolist.hpp", True),
    ("docs/dolist.cpp", "editor/declar.hpp", True),
    ("output/print_job.cpp", "editor/form_editor.hpp", True),
    ("tools/notepd.cpp", "shell/shell_host.hpp", True),
    ("editor/form_keys.cpp", "platform/screen/backend.hpp", True),
    ("shell/dialogs.cpp", "mkroot/demo_root.hpp", True),
    ("editor/print_menu.cpp", "output/print_job.hpp", False),
    ("editor/code_lookup.cpp", "tariff/tree_browser.hpp", False),
    ("tools/optset_window.hpp", "platform/screen/video_buffer.hpp", False),
    ("docs/dolist.cpp", "formats/declaration_file.hpp", False),
    ("shell/dialogs.cpp", "common/mouse_policy.hpp", False),
    ("main.cpp", "app/command_line.hpp", False),
]


def run(src):
    return subprocess.run([sys.executable, str(CHECK), str(src)], capture_output=True, text=True)


def main():
    failures = []
    tree = run(CHECK.parents[1] / "src")
    if tree.returncode != 0:
        failures.append("the source tree does not pass:\n" + tree.stdout)
    for file, include, fails in CASES:
        with tempfile.TemporaryDirectory() as root:
            path = pathlib.Path(root) / file
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(f'#include "{include}"\n#include <vector>\n')
            result = run(root)
            if (result.returncode != 0) != fails:
                failures.append(f"{file} including {include}: exit {result.returncode}, "
                                f"expected {'failure' if fails else 'success'}\n{result.stdout}")
            elif fails and f"{file}:1:" not in result.stdout:
                failures.append(f"{file} including {include}: the report does not name it\n"
                                + result.stdout)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
