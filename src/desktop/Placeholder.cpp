// Desktop integration lands here.
