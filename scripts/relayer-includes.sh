#!/bin/bash
# Rewrites the includes and header guards of the headers that moved down (or,
# for the broker, up) to the folder of the layer they belong to, and sorts
# each include block it changed the way clang-format does. Run it after
# merging a branch that still names a header by its old place. Safe to run
# again: a rewritten include no longer matches an old place.
#
#   scripts/relayer-includes.sh            every .h/.cpp under src/ tests/ bench/
#   scripts/relayer-includes.sh FILE...    only these (paths from the top of the tree)
set -eu
cd "$(dirname "$0")/.."

# Old place, new place, as written in an include (from src/ or tests/). A
# place ending in / is a folder: everything below it moved.
MOVES='
output/ObjectChannel.h persistence/ObjectChannel.h
output/FEM_ObjectBroker.h persistence/FEM_ObjectBroker.h
output/Recorder.h domain/Recorder.h
output/ResponseHandle.h domain/ResponseHandle.h
output/ElementResponseHandle.h domain/ElementResponseHandle.h
output/Renderer.h domain/Renderer.h
output/ColourMap.h domain/ColourMap.h
output/MaterialResponseHandle.h material/uniaxial/MaterialResponseHandle.h
output/FiberResponseHandle.h material/section/FiberResponseHandle.h
analysis/Graph.h graph/Graph.h
analysis/Vertex.h graph/Vertex.h
analysis/VertexIter.h graph/VertexIter.h
equations/ArpackMassProduct.h eigen/ArpackMassProduct.h
equations/BandArpackSOE.h eigen/BandArpackSOE.h
equations/BandArpackSolver.h eigen/BandArpackSolver.h
equations/SymArpackSOE.h eigen/SymArpackSOE.h
equations/SymArpackSolver.h eigen/SymArpackSolver.h
equations/SymBandEigenSOE.h eigen/SymBandEigenSOE.h
equations/SymBandEigenSolver.h eigen/SymBandEigenSolver.h
reliability/ReliabilityItem.h domain/ReliabilityItem.h
reliability/Filter.h domain/Filter.h
reliability/ModulatingFunction.h domain/ModulatingFunction.h
reliability/Spectrum.h domain/Spectrum.h
reliability/RandomNumberGenerator.h domain/RandomNumberGenerator.h
reliability/SensitivityAlgorithmInterface.h analysis/SensitivityAlgorithmInterface.h
element/geometry/SmallMatrixInversion.h core/SmallMatrixInversion.h
output/broker/ broker/
'

# Tests that moved away from a helper of their old folder, which they had
# included by its bare name: test folder, old include, new include.
LOCAL_MOVES='
tests/eigen SystemBuilders.h equations/SystemBuilders.h
tests/domain RendererStub.h output/RendererStub.h
'

# A header's guard is its place in capitals: src/domain/Node.h guards with
# TARVELIN_DOMAIN_NODE_H, tests/output/RendererStub.h with
# TARVELIN_TESTS_OUTPUT_RENDERERSTUB_H.
guard() {
    printf '%s' "$1" | tr 'a-z/.' 'A-Z__'
}

quote() {
    printf '%s' "$1" | sed 's/[.[\*^$#]/\\&/g'
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# rewrite: the sed script; includes: the old includes, whose lines are sorted
# afterwards; marks: what a file to rewrite contains.
while read -r old new; do
    [ -n "$old" ] || continue
    case "$old" in
    */) end='' close='' ;;
    *) end='\b' close='"' ;;
    esac
    printf 's#"%s%s#"%s%s#g\n' "$(quote "$old")" "$close" "$new" "$close" >>"$work/rewrite"
    printf '"%s%s\n' "$old" "$close" >>"$work/includes"
    for root in '' TESTS_; do
        printf 's#\\bTARVELIN_%s%s%s#TARVELIN_%s%s#g\n' \
            "$root" "$(guard "$old")" "$end" "$root" "$(guard "$new")" >>"$work/rewrite"
        printf 'TARVELIN_%s%s\n' "$root" "$(guard "$old")" >>"$work/marks"
    done
done <<EOF
$MOVES
EOF
cat "$work/includes" >>"$work/marks"
while read -r folder old new; do
    [ -n "$folder" ] && printf '"%s"\n' "$old" >>"$work/marks"
done <<EOF
$LOCAL_MOVES
EOF

if [ $# -gt 0 ]; then
    printf '%s\n' "$@" >"$work/files"
else
    git ls-files --cached --others --exclude-standard -- \
        'src/*.h' 'src/*.cpp' 'tests/*.h' 'tests/*.cpp' 'bench/*.h' 'bench/*.cpp' |
        sort -u >"$work/files"
fi
mapfile -t files < <(xargs -r -d '\n' grep -l -s -F -f "$work/marks" -- <"$work/files" || true)

if command -v clang-format >/dev/null 2>&1; then
    have_clang_format=1
else
    have_clang_format=0
    echo "clang-format not found: the rewritten include blocks are left unsorted" >&2
fi

changed=0
for file in "${files[@]}"; do
    # The bare-name includes of a moved test, rewritten in its own folder only.
    local_script=''
    cp "$work/includes" "$work/sorted"
    while read -r folder old new; do
        [ -n "$folder" ] || continue
        case "$file" in
        "$folder"/*)
            local_script="$local_script s#\"$(quote "$old")\"#\"$new\"#g;"
            printf '"%s"\n' "$old" >>"$work/sorted"
            ;;
        esac
    done <<EOF
$LOCAL_MOVES
EOF
    # The include lines to sort afterwards: those naming an old place.
    lines=$(grep -n -F -f "$work/sorted" "$file" | cut -d: -f1 || true)
    # A file that needs nothing is not written, so that the build keeps it.
    sed -f "$work/rewrite" ${local_script:+-e "$local_script"} "$file" >"$work/rewritten"
    ! cmp -s "$work/rewritten" "$file" || continue
    cat "$work/rewritten" >"$file"
    changed=$((changed + 1))
    if [ "$have_clang_format" = 1 ] && [ -n "$lines" ]; then
        ranges=()
        for line in $lines; do
            ranges+=("--lines=$line:$line")
        done
        clang-format -i "${ranges[@]}" "$file"
    fi
done
echo "relayer-includes: $changed file(s) rewritten"
