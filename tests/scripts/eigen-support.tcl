# Helpers of the eigen scripts: the words that ask the eigen command for the
# generalized problem, and a check of relative closeness.

source [file join $env(TARVELIN_TEST_DIR) testing.tcl]

# The generalized problem under every word that asks for it, from none at
# all to the symmetric band LAPACK solver.
proc generalizedRoutes {} {
    return {{} genBandArpack -genBandArpack symmSparseArpack -symmSparseArpack frequency
            generalized {generalized symmSparseArpack} symmBandLapack}
}

# eigen answers with seven significant digits.
proc checkRelative {what got expected {tol 1e-6}} {
    if {![string is double -strict $got]} {
        error "$what: got \"$got\", not a number"
    }
    if {abs($got - $expected) > $tol * abs($expected)} {
        error "$what: got $got, expected $expected (relative tolerance $tol)"
    }
}
