# Reading the BMP pictures the display commands save: header fields and
# pixels, rows counted from the top of the picture.

proc readPicture {name} {
    set f [open $name rb]
    set data [read $f]
    close $f
    binary scan $data a2 magic
    if {$magic ne "BM"} { error "$name is not a BMP file" }
    binary scan $data @2iu size
    binary scan $data @10iu offset
    binary scan $data @18i width
    binary scan $data @22i height
    return [dict create data $data size $size offset $offset width $width height $height \
        rowSize [expr {(3 * $width + 3) / 4 * 4}]]
}

# {red green blue} of the pixel in the column of the row from the top.
proc pixel {picture column row} {
    set r [expr {[dict get $picture height] - 1 - $row}]
    set at [expr {[dict get $picture offset] + [dict get $picture rowSize] * $r + 3 * $column}]
    binary scan [dict get $picture data] @${at}cu3 bgr
    return [list [lindex $bgr 2] [lindex $bgr 1] [lindex $bgr 0]]
}

# The first and last column of the row that are not white, or {}.
proc inkSpan {picture row} {
    set first -1
    set last -1
    for {set x 0} {$x < [dict get $picture width]} {incr x} {
        if {[pixel $picture $x $row] ne {255 255 255}} {
            if {$first < 0} { set first $x }
            set last $x
        }
    }
    if {$first < 0} { return {} }
    return [list $first $last]
}

proc inkCount {picture} {
    set count 0
    for {set y 0} {$y < [dict get $picture height]} {incr y} {
        for {set x 0} {$x < [dict get $picture width]} {incr x} {
            if {[pixel $picture $x $y] ne {255 255 255}} { incr count }
        }
    }
    return $count
}

proc writeText {name text} {
    set f [open $name w]
    puts -nonewline $f $text
    close $f
}
